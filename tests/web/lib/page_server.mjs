// The built page (build-web/), served by `scripts/web.sh serve` on a free port.
import fs from 'node:fs';
import { freePort, startServer } from './catalogue_demo.mjs';
import { ROOT } from './native.mjs';

export async function servePage() {
  // A page served elsewhere already (VARNOK_WEB_URL=http://127.0.0.1:8080).
  if (process.env.VARNOK_WEB_URL) return { baseUrl: process.env.VARNOK_WEB_URL.replace(/\/$/, ''), stop: () => {} };
  if (!fs.existsSync(`${ROOT}/build-web/index.html`)) {
    throw new Error('no page in build-web/: run scripts/web.sh build first');
  }
  const port = Number(process.env.VARNOK_WEB_PORT) || (await freePort());
  const baseUrl = `http://127.0.0.1:${port}`;
  const server = await startServer('scripts/web.sh', ['serve', String(port)], `${baseUrl}/index.html`, 'scripts/web.sh serve');
  return { baseUrl, stop: server.stop };
}
