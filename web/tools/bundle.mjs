// Joins the page's modules into one module for the site. As 24 files a first visit waited on
// them: the browser opens only a few connections at a time (the engine's module queued behind
// the scripts), the HTML was not done until every module had come and been set up on the main
// thread, and each file's headers and its own compression cost 15 KB more on the wire. Each
// module keeps its own scope: it becomes a function that returns its exports, called once,
// after the modules it imports, in the order the browser would evaluate them.
// Modules loaded with import() stay files of their own.
//   node web/tools/bundle.mjs PAGE_FOLDER ENTRY OUT_FILE
// Knows the page's own forms only: `import { a, b as c } from "./x.js";` on a line of its own,
// and `export function|async function|const` declarations at the top level.
import fs from "node:fs";
import path from "node:path";

const [folder, entry, out] = process.argv.slice(2);
const importLine = /^import \{([^}]*)\} from "\.\/([\w-]+\.js)";\s*$/;
const exportDecl = /^export (async function|function|const) ([\w$]+)/;
const ident = (file) => "__vtx_" + file.replace(/\W/g, "_");

const order = [];
const seen = new Set();
function visit(file, via) {
  if (seen.has(file)) return;
  seen.add(file);
  const full = path.join(folder, file);
  if (!fs.existsSync(full)) throw new Error(`${via}: imports ${file}, which is not there`);
  const lines = fs.readFileSync(full, "utf8").split("\n");
  const imports = [], exports = [], body = [];
  for (const line of lines) {
    const im = importLine.exec(line);
    if (im) {
      imports.push({ file: im[2], names: im[1] });
      continue;
    }
    if (/^\s*import\s/.test(line) || /^\s*export\s/.test(line) && !exportDecl.test(line)) {
      throw new Error(`${file}: a form of import or export the bundler does not know: ${line}`);
    }
    const ex = exportDecl.exec(line);
    if (ex) {
      exports.push(ex[2]);
      body.push(line.slice("export ".length));
    } else {
      body.push(line);
    }
  }
  for (const im of imports) visit(im.file, file);
  order.push({ file, imports, exports, body });
}
visit(entry, "the entry");

const parts = ["// The page's modules joined by web/tools/bundle.mjs; their sources are web/page/*.js."];
for (const m of order) {
  const isEntry = m.file === entry;
  parts.push(`// --- ${m.file}`);
  parts.push(isEntry ? "{" : `const ${ident(m.file)} = (() => {`);
  for (const im of m.imports) {
    const names = im.names.split(",").map((n) => n.trim()).filter(Boolean)
      .map((n) => n.replace(/^([\w$]+)\s+as\s+([\w$]+)$/, "$1: $2"));
    parts.push(`const { ${names.join(", ")} } = ${ident(im.file)};`);
  }
  parts.push(...m.body);
  if (!isEntry) parts.push(`return { ${m.exports.join(", ")} };`, "})();");
  else parts.push("}");
}
fs.writeFileSync(out, parts.join("\n"));
console.log(order.map((m) => m.file).join(" "));
