#include "WebHost.h"

#include <emscripten.h>

#include <cstdlib>

#include "GameLimits.h"
#include "GameSounds.h"

// The page's side: Module.host, set by the page before the first call. Each waiting call
// resolves to the player's answer.
EM_JS(void, vtx_update_views, (), { if (Module.host) Module.host.update(); });
// A sound by its number in the engine's table (its names are in the page's texts).
EM_JS(void, vtx_play_sound, (int sound), {
  if (Module.host) Module.host.sound(sound);
});
EM_ASYNC_JS(void, vtx_show_message, (const char* text), {
  await Module.host.message(UTF8ToString(text));
});
EM_ASYNC_JS(int, vtx_ask_yes_no, (const char* question), {
  return (await Module.host.yesNo(UTF8ToString(question))) ? 1 : 0;
});
// The chase as it stands (heading, health, guns, whether Fight is open); resolves to the
// choice, a ChaseChoice by its number (the page has their names in its texts).
EM_ASYNC_JS(int, vtx_chase_choice, (const char* heading, int health, int guns, int canFight), {
  return await Module.host.chase(UTF8ToString(heading), health, guns, !!canFight);
});
EM_JS(void, vtx_chase_state, (const char* heading, int health, int guns), {
  if (Module.host && Module.host.chaseState) Module.host.chaseState(UTF8ToString(heading), health, guns);
});
EM_JS(void, vtx_chase_over, (), { if (Module.host && Module.host.chaseOver) Module.host.chaseOver(); });
// Resolves to the name typed, or null when the player gave none.
EM_ASYNC_JS(char*, vtx_ask_name, (const char* name, const char* rank), {
  const answer = await Module.host.askName(UTF8ToString(name), UTF8ToString(rank));
  if (answer === null || answer === undefined) return 0;
  const size = lengthBytesUTF8(answer) + 1;
  const out = _malloc(size);
  stringToUTF8(answer, out, size);
  return out;
});

void WebHost::AppendLog(const std::string& text) {
  m_log += text;
  KeepNewestLog(m_log);
}

void WebHost::SetLogText(const std::string& text) {
  m_log = text;
  KeepNewestLog(m_log);
}

void WebHost::UpdateViews() { vtx_update_views(); }

void WebHost::ShowMessage(const std::string& text) { vtx_show_message(text.c_str()); }

bool WebHost::AskYesNo(const std::string& question) { return vtx_ask_yes_no(question.c_str()) != 0; }

ChaseChoice WebHost::ChooseInChase(const ChaseView& chase) {
  // Anything but a choice is asked again.
  for (;;) {
    const auto choice = static_cast<ChaseChoice>(
        vtx_chase_choice(chase.heading.c_str(), chase.health, chase.guns, chase.canFight ? 1 : 0));
    switch (choice) {
      case ChaseChoice::Run:
      case ChaseChoice::Fight:
      case ChaseChoice::Stay:
        return choice;
    }
  }
}

void WebHost::ShowChase(const ChaseView& chase) {
  if (chase.over)
    vtx_chase_over();
  else
    vtx_chase_state(chase.heading.c_str(), chase.health, chase.guns);
}

bool WebHost::AskPlayerName(std::string& name, const std::string& rank) {
  char* answer = vtx_ask_name(name.c_str(), rank.c_str());
  if (!answer) return false;
  name = answer;
  std::free(answer);
  return true;
}

// The engine names its sounds by their files; the page plays its own tone for each.
void WebHost::PlaySound(const std::string& relativePath) {
  for (std::size_t i = 0; i < vtrix::kNumGameSounds; ++i)
    if (relativePath == vtrix::kGameSoundFiles[i].path) vtx_play_sound(static_cast<int>(i));
}
