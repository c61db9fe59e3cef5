// Build tools run under Node: emscripten 3.1.6 fetches the wasm where fetch exists, and Node's
// fetch cannot read a file, so the wasm beside the script is read here.
Module["wasmBinary"] = require("fs").readFileSync(__filename.replace(/\.js$/, ".wasm"));
