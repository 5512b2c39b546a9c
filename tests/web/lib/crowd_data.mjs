// A copy of the game's data whose first level is a crowd benchmark: the
// track, its finish line and groups of eight straight ahead of the leader,
// so a run gathers `figures` (the leader among them) within its first
// seconds and runs on with all of them. The native build reads it with
// --data DIR, the page with ?data=.
import fs from 'node:fs';
import path from 'node:path';

// Template numbers of the map loader's list (data/templates/MapLoader.json), from 1.
const GROUP_OF = { 2: 1, 3: 2, 4: 3, 5: 4, 6: 5, 7: 6, 8: 7 };
const KEPT = new Set([16, 17]); // road, finish line

export function crowdMap(shipped, figures) {
  const objects = shipped.fields.listObject.filter((o) => KEPT.has(o.id));
  let joined = 1;
  let z = 4;
  while (joined < figures) {
    const size = Math.min(8, figures - joined);
    const pick = size >= 2 ? size : 2; // a lone figure comes as the smallest group
    objects.push({ id: GROUP_OF[pick], position: [0, 0, z], rotation: [0, 0, 0] });
    joined += pick;
    z += 0.5;
  }
  return { type: shipped.type, fields: { ...shipped.fields, numEnemy: 1, listObject: objects } };
}

export function writeCrowdData(dataDir, outDir, figures) {
  fs.rmSync(outDir, { recursive: true, force: true });
  fs.cpSync(dataDir, outDir, { recursive: true });
  const mapFile = path.join(outDir, 'assets/maps/Map01.json');
  const shipped = JSON.parse(fs.readFileSync(mapFile, 'utf8'));
  fs.writeFileSync(mapFile, JSON.stringify(crowdMap(shipped, figures)));
  return outDir;
}
