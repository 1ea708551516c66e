// Serves the built site as static files on 127.0.0.1 only.
//
//   node web/serve.mjs DIR [--port N]
//
// Without --port it takes the first free port from 8000. The URL is the only
// line on standard output; Ctrl-C (SIGINT) or SIGTERM closes the server and
// exits 0. Tests import serveSite() and take any free port.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.md': 'text/plain; charset=utf-8',
};

// The file a request names inside root, or null when it names none: the path
// is decoded and resolved first, so "..", encoded or not, cannot leave root.
function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  let file = resolve(root, '.' + path);
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    if (statSync(file).isDirectory()) file = join(file, 'index.html');
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// failing: URL paths whose requests are dropped unanswered, as a server gone
// or a network down would leave them (the tests' faults); headers: more
// headers of every answer, as another server's configuration might add.
function handler(root, failing, headers) {
  return (request, response) => {
    if (failing.has(new URL(request.url, 'http://localhost').pathname)) {
      request.socket.destroy();
      return;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(root, request.url);
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
      ...headers,
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  };
}

function listen(server, port) {
  return new Promise((done, fail) => {
    const onError = (error) => { server.off('listening', onListening); fail(error); };
    const onListening = () => { server.off('error', onError); done(server.address().port); };
    server.once('error', onError);
    server.once('listening', onListening);
    server.listen(port, '127.0.0.1');
  });
}

// Starts serving dir; port 0 takes any free port, an array tries each in turn.
// Resolves to { url, close(), fail(path) }: fail drops the requests of a URL
// path until the function it returns is called. Options: headers, added to
// every file's answer.
export async function serveSite(dir, ports = [0], { headers = {} } = {}) {
  const root = resolve(dir);
  const failing = new Set();
  const server = createServer(handler(root, failing, headers));
  for (const port of ports) {
    try {
      const bound = await listen(server, port);
      return {
        url: `http://127.0.0.1:${bound}/`,
        close: () => new Promise((done) => server.close(() => done())),
        fail: (path) => { failing.add(path); return () => failing.delete(path); },
        server,
      };
    } catch (error) {
      if (error.code !== 'EADDRINUSE' || port === ports[ports.length - 1]) throw error;
    }
  }
  throw new Error('no port to listen on');
}

function usage(message) {
  process.stderr.write(`serve: ${message}\nusage: node web/serve.mjs DIR [--port N]\n`);
  process.exit(2);
}

async function main(args) {
  let dir = null;
  let port = null;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') {
      const value = args[++i];
      if (!/^[0-9]+$/.test(value || '') || Number(value) < 1 || Number(value) > 65535) {
        usage(`--port takes a number from 1 to 65535, not "${value ?? ''}"`);
      }
      port = Number(value);
    } else if (dir === null && !args[i].startsWith('-')) {
      dir = args[i];
    } else {
      usage(`unknown argument "${args[i]}"`);
    }
  }
  if (dir === null) usage('no site folder given');
  try {
    if (!statSync(join(dir, 'index.html')).isFile()) throw new Error();
  } catch {
    process.stderr.write(`serve: ${dir} holds no index.html; build the site first (scripts/web --build)\n`);
    process.exit(1);
  }
  const ports = port !== null ? [port] : Array.from({ length: 100 }, (_, i) => 8000 + i);
  let site;
  try {
    site = await serveSite(dir, ports);
  } catch (error) {
    const where = port !== null ? `port ${port}` : 'any port from 8000 to 8099';
    process.stderr.write(`serve: cannot listen on 127.0.0.1, ${where}: ${error.code || error.message}\n`);
    process.exit(1);
  }
  const stop = () => {
    // Open keep-alive connections would hold the server up.
    site.server.closeAllConnections?.();
    site.close().then(() => process.exit(0));
  };
  // Ready to stop before the URL tells anyone it runs.
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
  process.stdout.write(site.url + '\n');
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2));
}
