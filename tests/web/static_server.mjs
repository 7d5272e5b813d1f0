// Serves the built page on a loopback port until the score server can:
//   node static_server.mjs DIR [PORT]     (PORT 0: the system picks; the first line printed names it)
// Files go out gzip-compressed to a browser that accepts it, as a web server
// would send them. The score server's requests are answered as it would
// answer a fresh database (an accepted submission, empty leaderboard
// columns), and each one is kept, so a test can ask GET /__requests for them.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

export function startServer(dir, port = 0) {
  const root = resolve(dir);
  const requests = [];
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, "http://localhost");
    if (url.pathname === "/__requests") {
      res.writeHead(200, { "content-type": "application/json" });
      return res.end(JSON.stringify(requests));
    }
    if (url.pathname.startsWith("/Quorvex/")) {
      requests.push({ method: req.method, path: url.pathname, query: url.search });
      res.writeHead(200, { "content-type": "text/plain" });
      return res.end(req.method === "POST" ? "OK" : "");
    }
    const path = normalize(join(root, decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname)));
    if (!path.startsWith(root + sep)) {
      res.writeHead(403);
      return res.end();
    }
    let body;
    try {
      body = await readFile(path);
    } catch {
      res.writeHead(404);
      return res.end();
    }
    const headers = { "content-type": types[extname(path)] || "application/octet-stream", "cache-control": "no-cache" };
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      body = gzipSync(body, { level: 9 });
      headers["content-encoding"] = "gzip";
    }
    res.writeHead(200, headers);
    res.end(body);
  });
  return new Promise((ok) => server.listen(port, "127.0.0.1", () => ok({ server, port: server.address().port })));
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split(sep).pop())) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node static_server.mjs DIR [PORT]");
    process.exit(2);
  }
  const { port: bound } = await startServer(dir, Number(port || 0));
  console.log(`http://127.0.0.1:${bound}/`);
}
