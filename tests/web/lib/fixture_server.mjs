// Files a test hands the page (scripts, settings, catalogues, data), served
// on 127.0.0.1 from another origin than the page. `headers: false` leaves out
// the cross-origin headers, as a server that knows nothing of browsers does.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = { '.html': 'text/html', '.json': 'application/json', '.jsonl': 'application/json', '.png': 'image/png' };

export async function serveFolder(root, { headers = true, body = null } = {}) {
  const server = http.createServer((request, response) => {
    const extra = headers
      ? { 'Access-Control-Allow-Origin': '*', 'Cross-Origin-Resource-Policy': 'cross-origin' }
      : {};
    if (body !== null) {
      response.writeHead(200, { 'Content-Type': 'application/json', ...extra });
      response.end(body);
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, extra);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', ...extra });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}`;
  return { url, close: () => new Promise((resolve) => server.close(resolve)) };
}
