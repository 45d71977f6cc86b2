// The program lines that let a menu item (a loop item, type 2) write the
// number the player types to a found address: end the item's loop after this
// program (btxloop loopend), read the value into a memory file of its own
// (prc, mfile, minf, mtf), turn the input box's text into a number (the worked
// idiom of the language reference, over mem\digits.bin), store it in the
// file and write the file back into the game (ftm).
#pragma once

#include <optional>

#include "platform/platform.h"
#include "procmem/watched_value.h"

namespace kirimine {

// The memory file the lines use, as a program names it: ".\mem\vADDRESS.bin".
Bytes snippetMemoryFile(const WatchedValue& value);

// The lines (Shift-JIS, one statement a line) for the game's executable;
// nullopt for a kind the idiom cannot fill: it makes an unsigned 32-bit
// number of up to nine digits, so u8, u16, u32 and i32 (not below 0).
std::optional<Bytes> valueSnippet(const Bytes& exeName, const WatchedValue& value);

}  // namespace kirimine
