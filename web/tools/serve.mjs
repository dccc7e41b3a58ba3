// Serves a folder, on 127.0.0.1 only unless told otherwise, with the types a browser needs for
// the module (application/wasm) and gzip for clients that take it.
//   node web/tools/serve.mjs FOLDER [PORT] [HOST]   (PORT 0: any free port; HOST 0.0.0.0: the
//                                                   local network too)
// Prints "http://127.0.0.1:PORT/" once it listens. Also importable: serve(folder, port,
// { host, inject }): inject is HTML the tests put at the top of the page's head (the server's
// `inject` property changes it for later requests; its `requests` lists the paths asked for).
import crypto from "node:crypto";
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".svg": "image/svg+xml", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".json": "application/json", ".vtx": "application/octet-stream",
};

export function serve(folder, port = 0, { host = "127.0.0.1", inject = "" } = {}) {
  const root = path.resolve(folder);
  const packed = new Map();   // file -> [mtime, gzip bytes]: each file is compressed once
  const gzip = (file, data) => {
    const mtime = fs.statSync(file).mtimeMs;
    const hit = packed.get(file);
    if (hit && hit[0] === mtime) return hit[1];
    const out = zlib.gzipSync(data, { level: 9 });
    packed.set(file, [mtime, out]);
    return out;
  };
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith("/")) rel += "index.html";
    server.requests.push(rel);
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      const injected = server.inject && path.basename(file) === "index.html";
      if (injected) data = Buffer.from(data.toString("utf8").replace('<meta charset="utf-8">', (m) => m + server.inject));
      // Revalidated on every use, and answered "not modified" when unchanged: the service
      // worker's install then costs a few headers, not a second copy of the game.
      const stat = fs.statSync(file);
      const etag = `"${data.length}-${Math.trunc(stat.mtimeMs)}${injected ? "-" + crypto.createHash("sha1").update(data).digest("hex").slice(0, 12) : ""}"`;
      const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache", ETag: etag };
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && !file.endsWith(".png")) {
        data = injected ? zlib.gzipSync(data) : gzip(file, data);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = data.length;
      res.writeHead(200, headers).end(data);
    });
  });
  server.inject = inject;
  server.requests = [];   // every path asked for, in order (the tests read it)
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port, host = "127.0.0.1"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT] [HOST]");
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 0), { host });
  const at = server.address().port;
  console.log(`http://127.0.0.1:${at}/`);
  if (host === "0.0.0.0") {
    // The addresses a phone on the same network can reach this machine at.
    for (const list of Object.values(os.networkInterfaces())) {
      for (const a of list ?? []) if (a.family === "IPv4" && !a.internal) console.log(`http://${a.address}:${at}/  (local network, plain HTTP)`);
    }
  }
}
