// A failed expectation: the scenario stops with `what`.
export function check(ok, what) {
  if (!ok) throw new Error(what);
}
