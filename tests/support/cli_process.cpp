/*
 * Runs a program as a child process and hands back its exit code and what it wrote. The input is
 * put in a temporary file before the fork; output and errors go to two others, read only after
 * waitpid returns, when the child has finished writing. With files instead of pipes neither side
 * can block on a full pipe.
 */
#include "support/cli_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace testsupport {
namespace {

// An unlinked temporary file: the child writes or reads it, the parent reads it back.
class TempFile final {
public:
    TempFile() : file_(std::tmpfile()) {}
    ~TempFile() {
        if (file_) std::fclose(file_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int Fd() const { return file_ ? ::fileno(file_) : -1; }
    void Write(const std::string& bytes) {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        // The child shares this file's offset through dup2, so the bytes are flushed and the
        // offset set back to 0; otherwise it would start reading at the end.
        std::fflush(file_);
        std::rewind(file_);
    }
    std::string ReadAll() {
        std::rewind(file_);
        std::string bytes;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            bytes.append(buffer, n);
        return bytes;
    }

private:
    std::FILE* file_;
};

}  // namespace

CliOutcome RunCli(const std::vector<std::string>& args, const std::string& input) {
    return RunProgram(LIZHOU_CLI, args, input);
}

CliOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input) {
    TempFile in, out, err;
    CliOutcome outcome;
    if (in.Fd() < 0 || out.Fd() < 0 || err.Fd() < 0) return outcome;
    in.Write(input);

    // execvp wants the program's name first and a null pointer last. The pointers lead into
    // program and args, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in.Fd(), STDIN_FILENO);
        ::dup2(out.Fd(), STDOUT_FILENO);
        ::dup2(err.Fd(), STDERR_FILENO);
        ::execvp(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (child < 0) return outcome;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return outcome;
    // A child ended by a signal has no exit code and gives -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = out.ReadAll();
    outcome.err = err.ReadAll();
    return outcome;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A newline at the very end adds no empty line: "a\nb\n" gives two.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace testsupport
