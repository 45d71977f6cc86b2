/*
 * Runs the command-line program named by KIRIMINE_CLI as a child process with the given arguments.
 * It collects its standard output, and its standard error when withErrors is set, through one
 * pipe, and returns that text with the exit status. Standard input, and standard error when it is
 * not wanted, go to NUL.
 */
#include <windows.h>

#include <array>

#include "platform/win32/wide_text.h"
#include "support/cli_runner.h"

namespace kirimine::testing {
namespace {

void closeIfOpen(HANDLE& h) {
  if (h != nullptr) CloseHandle(h);
  h = nullptr;
}

}  // namespace

// The program is started directly (no shell), its output read through a
// pipe; `before` is a shell's and has no meaning here.
CliResult runCli(const std::string& args, bool withErrors, const std::string& /*before*/) {
  CliResult result;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE fromCli = nullptr, cliOut = nullptr;
  if (!CreatePipe(&fromCli, &cliOut, &inherited, 0)) return result;
  // Only the write end is inherited, so the child gets no handle to the reading side.
  SetHandleInformation(fromCli, HANDLE_FLAG_INHERIT, 0);
  HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                               OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = nothing;
  start.hStdOutput = cliOut;
  start.hStdError = withErrors ? cliOut : nothing;
  // The program path is quoted in case it has spaces, but args go in unquoted: args "--help" gives
  // "<cli>" --help.
  std::wstring command = L"\"" + wideFromUtf8(KIRIMINE_CLI) + L"\" " + wideFromUtf8(args);
  PROCESS_INFORMATION info{};
  const bool started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &info) != 0;
  // Closing this process's copy of the write end lets ReadFile fail once the child, the last
  // writer, exits, and that ends the loop below.
  closeIfOpen(cliOut);
  closeIfOpen(nothing);
  if (started) {
    std::array<char, 4096> buffer{};
    DWORD got = 0;
    // Reading to the end before waiting keeps a child with much output from blocking on a full
    // pipe.
    while (ReadFile(fromCli, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0)
      result.out.append(buffer.data(), got);
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(info.hProcess, &code)) result.status = static_cast<int>(code);
    closeIfOpen(info.hProcess);
    closeIfOpen(info.hThread);
  }
  closeIfOpen(fromCli);
  return result;
}

}  // namespace kirimine::testing
