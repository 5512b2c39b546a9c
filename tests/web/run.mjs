// The browser tests: the built page in headless Chromium with a phone's
// screen and real touch events.
//   node tests/web/run.mjs [WORD...]    only the scenarios whose file name has a WORD
// VARNOK_WEB_SHOTS=DIR also saves screenshots of what the scenarios see;
// VARNOK_WEB_URL tests a page served already instead of build-web/.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium } from './lib/chromium.mjs';
import { servePage } from './lib/page_server.mjs';
import { shotsFolder } from './lib/shots.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const words = process.argv.slice(2);
const files = fs.readdirSync(path.join(here, 'scenarios'))
  .filter((f) => f.endsWith('.mjs'))
  .filter((f) => words.length === 0 || words.some((w) => f.includes(w)))
  .sort();

const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'varnok-web-'));
const server = await servePage();
const browser = await launchChromium();
let failed = 0;
try {
  for (const file of files) {
    const scenario = await import(path.join(here, 'scenarios', file));
    const started = Date.now();
    try {
      const said = await scenario.run({ browser, baseUrl: server.baseUrl, workDir, shots: shotsFolder() });
      console.log(`ok      ${scenario.name} (${((Date.now() - started) / 1000).toFixed(1)} s)${said ? `\n        ${said}` : ''}`);
    } catch (error) {
      failed += 1;
      console.log(`FAILED  ${scenario.name} (${((Date.now() - started) / 1000).toFixed(1)} s)\n        ${error.stack || error}`);
    }
  }
} finally {
  await browser.close();
  server.stop();
}
if (failed === 0) fs.rmSync(workDir, { recursive: true, force: true });
else console.log(`what the failed scenarios left: ${workDir}`);
console.log(`${files.length - failed} of ${files.length} browser scenarios passed`);
process.exit(failed ? 1 : 0);
