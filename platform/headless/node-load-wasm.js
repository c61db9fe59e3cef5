// Emscripten 3.1.6 loads the wasm with fetch() wherever fetch exists, and Node 18 and later
// have a fetch that cannot read a file path. Reading it here first makes the runner start on
// any Node.
Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "quillmere-run.wasm"));
