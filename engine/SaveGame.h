#pragma once
// Reading a saved game, with what came of it. CVTrixDoc::SerializeGame is the same read
// reduced to "now the document's or not".
class CArchive;
class CVTrixDoc;
enum class OpenOutcome;

namespace vtrix {

// Reads a game from a loading archive into the document. A refused file is explained through
// the host and leaves the game in progress as it was; a file of another version is announced
// and replaced by a new game in the first district.
OpenOutcome LoadGame(CVTrixDoc& doc, CArchive& ar);

}  // namespace vtrix
