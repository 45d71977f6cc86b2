// The condition keywords of the command language and their one-byte codes.
// Codes 1 to 14 are tests, codes from 51 on are actions of the scan engine.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kirimine {

struct KeywordSpec {
  std::string_view word;
  std::uint8_t code;
};

// In search order; the comparison is exact and case-sensitive.
inline constexpr std::array<KeywordSpec, 57> kKeywordTable = {{
    {"EQ", 1},
    {"NE", 2},
    {"LE", 3},
    {"GE", 4},
    {"LT", 5},
    {"GT", 6},
    {"CF", 7},
    {"REC", 8},
    {"PCI", 9},
    {"ULT", 10},
    {"EQU", 11},
    {"EQA", 12},
    {"EQC", 13},
    {"UL", 51},
    {"UP", 52},
    {"LW", 53},
    {"OF", 54},
    {"ON", 55},
    {"OB", 56},
    {"SF", 57},
    {"SA", 58},
    {"JA", 59},
    {"PC", 70},
    {"GTP", 74},
    {"PTN", 75},
    {"ADP", 76},
    {"JAL", 77},
    {"JAG", 78},
    {"ADT", 79},
    {"PFL", 80},
    {"PFG", 81},
    {"GAT", 82},
    {"ADN", 83},
    {"PFT", 84},
    {"STP", 85},
    {"QUI", 86},
    {"ADU", 87},
    {"RGC", 88},
    {"BTX", 89},
    {"AW", 90},
    {"AR", 91},
    {"RCW", 92},
    {"RBU", 93},
    {"RCU", 94},
    {"AUU", 95},
    {"ATB", 96},
    {"UTB", 97},
    {"RGU", 98},
    {"AUA", 99},
    {"MJS", 101},
    {"MSA", 102},
    {"RSB", 103},
    {"UB2", 104},
    {"UB1", 105},
    {"MJB", 106},
    {"DMY2", 107},
    {"DMY", 14},}};

inline constexpr std::uint8_t kKeywordDmyCode = 14;
// Codes below are tests, codes from here on actions.
inline constexpr std::uint8_t kFirstActionCode = 51;

// The actions that commands put into the chain without a keyword of their
// own, named by the command that puts them there.
inline constexpr std::array<KeywordSpec, 12> kCommandChainCodes = {{
    {"ls", 61},     // list this block
    {"cr", 62},     // take this block into a CRC slot
    {"cs", 63},     // the write window starts
    {"ce", 64},     // the write window ends
    {"ins", 65},    // insert the slot's bytes
    {"del", 66},    // delete the slot's range
    {"rpl", 67},    // replace by the slot's bytes
    {"mj", 68},     // refresh a text field
    {"scm", 69},    // copy bytes to the side file
    {"taldb", 71},  // load a bit field
    {"taadb", 72},  // add to the bit field
    {"tastb", 73},  // store the bit field
}};

// The code of a keyword or of a command's chain action, known at compile
// time: an unknown word does not compile.
consteval std::uint8_t chainCode(std::string_view word) {
  for (const KeywordSpec& k : kKeywordTable)
    if (k.word == word) return k.code;
  for (const KeywordSpec& k : kCommandChainCodes)
    if (k.word == word) return k.code;
  throw "unknown chain word";
}

// 0 when the token is a keyword, else 30 (the check pass's error code).
constexpr int keywordCheck(std::string_view token) {
  for (const KeywordSpec& k : kKeywordTable)
    if (k.word == token) return 0;
  return 30;
}

// The keyword's code; 14 (DMY, a test that is never true) for anything else.
constexpr std::uint8_t keywordCode(std::string_view token) {
  for (const KeywordSpec& k : kKeywordTable)
    if (k.word == token) return k.code;
  return kKeywordDmyCode;
}

}  // namespace kirimine
