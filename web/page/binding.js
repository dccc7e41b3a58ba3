// The engine's binding: its functions, by the names and signatures the module's own table gives
// (vtx_binding, made by the compiler from the C++ functions' types), as functions of the page.
// Nothing here knows a function of the game: a new one in the table is a new one here.
//
// A signature is the result's kind, then each argument's: n number, b yes or no, s text,
// j JSON (parsed), y bytes (a Uint8Array), i whole numbers (an array), v nothing. Texts, bytes
// and numbers go in through the engine's heap, not its stack, so no length of an entry can
// overflow it. A function that may wait for the player returns a promise.

// bindEngine(module, { after }): after(name) is called once each call has returned.
export function bindEngine(module, { after = () => {} } = {}) {
  const call = module._vtx_call;
  const text = (p) => module.UTF8ToString(p);
  const results = {
    n: (r) => r, b: (r) => r !== 0, v: () => undefined, s: text, j: (r) => JSON.parse(text(r)),
    y: (r) => module.HEAPU8.slice(r, r + module._vtx_out_size()),
  };
  // Each argument as the numbers the engine takes; what it put on the heap goes to `held`.
  const heap = (bytes, held) => {
    const p = module._malloc(Math.max(1, bytes.length));
    held.push(p);
    module.HEAPU8.set(bytes, p);
    return p;
  };
  const args = {
    n: (a) => [a | 0], b: (a) => [a ? 1 : 0],
    s: (a, held) => {
      const size = module.lengthBytesUTF8(a) + 1;
      const p = module._malloc(size);
      held.push(p);
      module.stringToUTF8(a, p, size);
      return [p];
    },
    y: (a, held) => [heap(a, held), a.length],
    i: (a, held) => {
      const numbers = Int32Array.from(a, (n) => n | 0);
      return [heap(new Uint8Array(numbers.buffer), held), numbers.length];
    },
  };
  const api = {};
  const table = JSON.parse(text(module._vtx_binding()));
  table.forEach(([name, signature, waits], index) => {
    const result = results[signature[0]];
    const slots = (given, held) => [index, ...[...signature.slice(1)].flatMap((kind, i) => args[kind](given[i], held))];
    const release = (held) => { for (const p of held) module._free(p); };
    api[name] = waits
      ? async (...given) => {
        const held = [];
        try {
          const numbers = slots(given, held);
          return result(await module.ccall("vtx_call", "number", numbers.map(() => "number"), numbers, { async: true }));
        } finally {
          release(held);
          after(name);
        }
      }
      : (...given) => {
        const held = [];
        try {
          return result(call(...slots(given, held)));
        } finally {
          release(held);
          after(name);
        }
      };
  });
  return api;
}
