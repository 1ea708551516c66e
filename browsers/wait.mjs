// Polling until a condition holds, for the adapters and the suites.
// Resolves when pred(value) holds for what poll() resolves to, polling every
// interval ms; rejects with what after timeout ms.
export async function waitFor(poll, pred, { timeout = 10000, interval = 10, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await poll();
    if (pred(value)) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}; last: ${JSON.stringify(value)?.slice(0, 300)}`);
    await new Promise((done) => setTimeout(done, interval));
  }
}
