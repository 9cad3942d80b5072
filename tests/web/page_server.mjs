// A static server on 127.0.0.1 for the built page and, under /sessions/, the session scripts:
// what the browser tests and the page's benchmark load the page from. Nothing outside the two
// folders is served. Every response is to be revalidated (no-cache), so every visit loads what
// was built last, yet the browser keeps a copy, as it does from most servers: the service
// worker takes the page's files from there. `requests`, when given, collects each request's
// path.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                ".wasm": "application/wasm", ".txt": "text/plain", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };

function inside(dir, file) {
  const relative = path.relative(dir, file);
  return relative !== "" && !relative.startsWith("..") && !path.isAbsolute(relative);
}

// The file a request names, or null when it names none of the two folders' files.
function fileFor(url, pageDir, sessionsDir) {
  const [dir, name] = url.pathname.startsWith("/sessions/")
      ? [sessionsDir, url.pathname.slice("/sessions/".length)]
      : [pageDir, url.pathname === "/" ? "index.html" : url.pathname];
  const file = path.join(dir, name);
  return inside(dir, file) && fs.existsSync(file) && fs.statSync(file).isFile() ? file : null;
}

export function servePage({ pageDir, sessionsDir, port, requests = null }) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, `http://127.0.0.1:${port}/`);
    if (requests) requests.push(url.pathname);
    const file = fileFor(url, pageDir, sessionsDir);
    if (!file) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-cache" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}
