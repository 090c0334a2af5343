// Starts scripts/serve-web.py on a free localhost port for a test; resolves to its address.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export function serveSite(site = process.env.PC_WEB_SITE || path.join(root, 'build-web/site')) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts/serve-web.py'), '--port', '0', site], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/localhost:(\d+)\//);
      if (m) resolve({ url: `http://localhost:${m[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the site server ended (${code}): ${out}`)));
  });
}
