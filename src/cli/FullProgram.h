// The commands with heavy libraries, pdf and tags (Qt Gui, some fifty libraries) and
// xlsx (libxlsxwriter with OpenSSL's libcrypto), would make every command start several
// times slower if koltra-cli loaded them: the loader relocates a library before main
// runs, whether it is used or not. koltra-cli loads none of them; for those commands it
// becomes koltra-cli-full, the same program with every command built in, found beside
// it in the build or in the installation's private folder of programs.
#pragma once

namespace koltra::cli {

// Runs koltra-cli-full with koltra-cli's own arguments in this process (exec), so that
// standard input and output, the exit code and signals stay the caller's. Returns only
// when it cannot: 1, with the reason on standard error.
int RunFullProgram(char** argv);

}  // namespace koltra::cli
