// Screenshots of the page to look at, when VARNOK_WEB_SHOTS names a folder.
import fs from 'node:fs';
import path from 'node:path';

export function shotsFolder() {
  const folder = process.env.VARNOK_WEB_SHOTS;
  if (!folder) return undefined;
  fs.mkdirSync(folder, { recursive: true });
  return {
    async take(game, name) {
      const file = path.join(folder, `${name}.png`);
      await game.page.screenshot({ path: file });
      return file;
    },
  };
}
