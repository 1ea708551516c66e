// Ports for the drivers that must be told one.
import { createServer } from 'node:net';

// A TCP port free at the moment, for a driver that must be told one.
export function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}
