// "-" for a file: the input read from standard input, the output written to standard
// output. The commands themselves read and write files, so standard input is first
// copied into a file of a private folder, and an output goes there before it is
// copied out; the folder goes with this object.
#pragma once

#include <optional>
#include <string>

namespace koltra::cli {

class StandardStreams {
 public:
  StandardStreams() = default;
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  // Standard input in a file whose extension says its kind: `kind` (with its dot)
  // when given; else ".XML" when its first bytes are XML's (after a byte-order mark
  // and white space) and ".KTX" otherwise. Nothing, with a message, when it cannot be
  // read or stored.
  std::optional<std::string> Input(const std::string& kind = "");
  // The file that stands in for standard output, named `name` in the folder.
  std::optional<std::string> Output(const std::string& name);
  bool HasOutput() const { return !output_.empty(); }
  // Copies the output file to standard output and removes it; false, with a message,
  // when it cannot be read.
  bool SendOutput();

 private:
  bool MakeFolder();

  std::string folder_;
  std::string output_;
};

}  // namespace koltra::cli
