// The demo catalogue server (scripts/catalogue-demo.sh) on a free loopback port.
import { spawn } from 'node:child_process';
import net from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';
import { ROOT } from './native.mjs';

export async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Starts a command in a process group of its own and waits until `url`
// answers; stop() ends that group.
export async function startServer(command, args, url, what) {
  const child = spawn(command, args, { cwd: ROOT, detached: true, stdio: ['ignore', 'ignore', 'inherit'] });
  const stop = () => {
    try {
      process.kill(-child.pid, 'SIGTERM');
    } catch {
      // already gone
    }
  };
  for (let i = 0; i < 300; ++i) {
    if (child.exitCode !== null) throw new Error(`${what} ended at once (exit ${child.exitCode})`);
    try {
      const answer = await fetch(url);
      if (answer.ok) return { stop, child };
    } catch {
      // not listening yet
    }
    await sleep(100);
  }
  stop();
  throw new Error(`${what} did not answer at ${url}`);
}

export async function startCatalogueDemo() {
  const port = await freePort();
  const url = `http://127.0.0.1:${port}/catalogue.json`;
  const server = await startServer('scripts/catalogue-demo.sh', [String(port)], url, 'the demo catalogue');
  return { url, stop: server.stop };
}
