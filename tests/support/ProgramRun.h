#pragma once

// Runs a built program through the shell and keeps what it printed, in a
// scratch folder that goes when the test ends.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace nimbrela::testing {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nimbrela-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out, err;
};

// `commandLine` is shell text: the program and its arguments, with any
// environment assignments in front.
inline ProgramRun runProgram(const std::string& commandLine, const ScratchDir& scratch) {
    const std::filesystem::path out = scratch.path() / "stdout", err = scratch.path() / "stderr";
    const int raw = std::system((commandLine + " </dev/null >" + out.string() + " 2>" + err.string()).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readWholeFile(out), readWholeFile(err)};
}

// A program of this build, by its path below the build folder ("app/nimbrela-headless").
inline std::string builtProgram(const std::string& relativePath) {
    return std::string(NIMBRELA_BINARY_DIR) + "/" + relativePath;
}

}  // namespace nimbrela::testing
