// The few services of the system the demo game needs: memory at fixed
// addresses with a given access, its text conversion, its input and running
// itself again. demo_system_posix.cc and demo_system_win32.cc give them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace demo {

enum class Access { none, readWrite, readOnly, readExecute };

// Memory at exactly `at`; null when that address is taken.
std::uint8_t* mapFixed(std::uintptr_t at, std::size_t bytes, Access access);
// Changes the access of pages inside an area from mapFixed.
bool setAccess(std::uint8_t* at, std::size_t bytes, Access access);

// Maps the file read-only for the life of the game, as the system maps a
// program's image; false where that cannot be done.
bool mapImage(const std::string& file);

// Text between UTF-8 and Shift-JIS (CP932); "?" when it does not convert.
std::string toShiftJis(const std::string& utf8);
std::string fromShiftJis(const std::string& sjis);

unsigned long processId();

// Readies standard input and output for the game's lines, and the signal that
// asks for the records where the system has one (SIGUSR1).
void prepareInputAndOutput();
// Appends what arrives on standard input; false at its end. `printAsked` is
// set when the records were asked for without a line.
bool readInput(std::string& line, bool& printAsked);
// Writes UTF-8 text to standard output at once: a console on Windows gets it
// as wide text (its code page may be 932), anything else the bytes.
void writeOutput(const std::string& utf8);

// Runs this program again in this process with the same arguments but the
// first; returns only when that fails (always, where the system cannot).
void runAgainAs(const std::string& argv0, int argc, char** argv);

}  // namespace demo
