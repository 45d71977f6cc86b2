// The vocabulary of the command language, declared once: each row gives the
// command word, its opcode and its argument types, one letter per argument.
// The check pass, the run pass and the command listing all read this table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kirimine {

// Argument type codes of the command language.
enum class ArgType : int {
  None = 0,
  Byte = 1,         // b: two hexadecimal digits or %cN
  Int = 2,          // i: signed integer or %iN
  Unsigned = 3,     // u: unsigned integer or %uN
  Keyword = 4,      // k: condition keyword
  InputFile = 5,    // f: name of an existing input file
  OutputFile = 6,   // o: name of an existing output file
  Message = 7,      // m: message text, "|" standing for a blank
  Process = 8,      // p: executable file name of a running process
  MemoryFile = 9,   // n: name of an existing memory image file
  Text = 10,        // t: free text
  Comment = 99,     // r: comment word
};

constexpr ArgType argTypeOfLetter(char letter) {
  switch (letter) {
    case 'b': return ArgType::Byte;
    case 'i': return ArgType::Int;
    case 'u': return ArgType::Unsigned;
    case 'k': return ArgType::Keyword;
    case 'f': return ArgType::InputFile;
    case 'o': return ArgType::OutputFile;
    case 'm': return ArgType::Message;
    case 'p': return ArgType::Process;
    case 'n': return ArgType::MemoryFile;
    case 't': return ArgType::Text;
    case 'r': return ArgType::Comment;
    default: return ArgType::None;
  }
}

struct CommandSpec {
  std::string_view name;
  int opcode;
  std::string_view args;  // one letter per argument, 0 to 6 letters

  constexpr int argCount() const { return static_cast<int>(args.size()); }
  constexpr ArgType argType(int i) const { return argTypeOfLetter(args[static_cast<std::size_t>(i)]); }
};

inline constexpr int kMaxArguments = 6;

// In table order; a word is looked up from the first row, the first equal
// name wins. Opcodes rise with the order; 245 and 246 are not used.
inline constexpr std::array<CommandSpec, 324> kCommandTable = {{
    {"file", 1, "f"},
    {"rfile", 2, "f"},
    {"wfile", 3, "o"},
    {"finf", 4, "iii"},
    {"rfinf", 5, "iii"},
    {"wfinf", 6, "i"},
    {"str", 7, "ii"},
    {"sfl", 8, "ii"},
    {"tr", 9, "kib"},
    {"tri", 10, "kiui"},
    {"trb", 11, "kiuii"},
    {"trob", 12, "kibb"},
    {"ttr", 13, "ikib"},
    {"ttri", 14, "ikiui"},
    {"ttrb", 15, "ikiuii"},
    {"ttrob", 16, "ikibb"},
    {"bfl", 17, "kb"},
    {"bfli", 18, "kui"},
    {"bflb", 19, "kuii"},
    {"bflob", 20, "kbb"},
    {"bflp", 21, "kib"},
    {"bflpi", 22, "kiui"},
    {"bflpb", 23, "kiuii"},
    {"bflpob", 24, "kibb"},
    {"fl", 25, "kib"},
    {"fli", 26, "kiui"},
    {"flb", 27, "kiuii"},
    {"flob", 28, "kibb"},
    {"flp", 29, "ikib"},
    {"flpi", 30, "ikiui"},
    {"flpb", 31, "ikiuii"},
    {"flpob", 32, "ikibb"},
    {"tfl", 33, "ikib"},
    {"tfli", 34, "ikiui"},
    {"tflb", 35, "ikiuii"},
    {"tflob", 36, "ikibb"},
    {"trcp", 37, "ii"},
    {"flcp", 38, "ii"},
    {"acn1", 39, "kb"},
    {"acn2", 40, "kbb"},
    {"acn3", 41, "kbbb"},
    {"acn4", 42, "kbbbb"},
    {"ac1", 43, "kib"},
    {"ac2", 44, "kibb"},
    {"ac3", 45, "kibbb"},
    {"ac4", 46, "kibbbb"},
    {"acrp1", 47, "ibi"},
    {"acrp2", 48, "ibbi"},
    {"acr1", 49, "bi"},
    {"acr2", 50, "bbi"},
    {"aci3", 51, "kiu"},
    {"aci4", 52, "ikiu"},
    {"faci2", 53, "ku"},
    {"faci3", 54, "kiu"},
    {"faci4", 55, "ikiu"},
    {"ta", 56, "ki"},
    {"taob", 57, "kib"},
    {"td", 58, "ikib"},
    {"tdi", 59, "ikiui"},
    {"tdb", 60, "ikiuii"},
    {"tdob", 61, "ikibb"},
    {"tdn1", 62, "b"},
    {"tdn2", 63, "bb"},
    {"tdn3", 64, "bbb"},
    {"tdn4", 65, "bbbb"},
    {"tdp1", 66, "iib"},
    {"tdp2", 67, "iibb"},
    {"tdp3", 68, "iibbb"},
    {"tdp4", 69, "iibbbb"},
    {"ls", 70, ""},
    {"tls", 71, "i"},
    {"cr", 72, "i"},
    {"tcr", 73, "ii"},
    {"cs", 74, ""},
    {"tcs", 75, "i"},
    {"ce", 76, ""},
    {"tce", 77, "i"},
    {"ins", 78, "i"},
    {"tins", 79, "ii"},
    {"del", 80, "i"},
    {"tdel", 81, "ii"},
    {"rpl", 82, "i"},
    {"trpl", 83, "ii"},
    {"mdnrd", 84, ""},
    {"mdnwr", 85, ""},
    {"mdamn", 86, ""},
    {"mddls", 87, "i"},
    {"mdlcn", 88, ""},
    {"mdanf", 89, ""},
    {"mdlst", 90, ""},
    {"lsa", 91, ""},
    {"lsp", 92, "i"},
    {"lsr", 93, "ii"},
    {"mdcrc", 94, "i"},
    {"crct", 95, "iiii"},
    {"mdinsb", 96, "i"},
    {"mdinsa", 97, "i"},
    {"inst", 98, "iiiii"},
    {"instl", 99, "iiiii"},
    {"insfl", 100, "if"},
    {"mddelb", 101, "i"},
    {"mddela", 102, "i"},
    {"delt", 103, "iii"},
    {"deltl", 104, "iii"},
    {"mdrplb", 105, "i"},
    {"mdrpla", 106, "i"},
    {"rplt", 107, "iiiii"},
    {"rpltl", 108, "iiiii"},
    {"rplfl", 109, "if"},
    {"oacc3", 110, "ii"},
    {"oacc2", 111, "ii"},
    {"oacc1", 112, "i"},
    {"oacc", 113, ""},
    {"oaccw", 114, ""},
    {"fsiz", 115, "i"},
    {"mpinf", 116, "ib"},
    {"mddls2", 117, "i"},
    {"dlinf", 118, "ii"},
    {"find", 119, "iii"},
    {"oaccf", 120, ""},
    {"oacch", 121, ""},
    {"mj", 122, "i"},
    {"tmj", 123, "ii"},
    {"mjt", 124, "iii"},
    {"amj", 125, "i"},
    {"amj2", 126, "i"},
    {"itfnd", 127, "ii"},
    {"taldb", 128, "iii"},
    {"taadb", 129, "ii"},
    {"tastb", 130, "ii"},
    {"vfinf", 131, "ii"},
    {"vfrec", 132, "iiii"},
    {"vfec", 133, "ibi"},
    {"oaccv", 134, ""},
    {"oaccvf", 135, ""},
    {"oaccvh", 136, ""},
    {"scm", 137, "iii"},
    {"tscm", 138, "iiii"},
    {"prc", 139, "p"},
    {"mfile", 140, "n"},
    {"minf", 141, "ui"},
    {"mtf", 142, ""},
    {"ftm", 143, ""},
    {"okmtf", 144, ""},
    {"ngmtf", 145, ""},
    {"okmfl", 146, "n"},
    {"ngmfl", 147, "n"},
    {"okmif", 148, "ui"},
    {"ngmif", 149, "ui"},
    {"mm", 150, "im"},
    {"okmm", 151, "im"},
    {"ngmm", 152, "im"},
    {"mck", 153, "i"},
    {"okmck", 154, "i"},
    {"ngmck", 155, "i"},
    {"mcg", 156, "iu"},
    {"okmcg", 157, "iu"},
    {"ngmcg", 158, "iu"},
    {"mkgo", 159, "iu"},
    {"okmkgo", 160, "iu"},
    {"ngmkgo", 161, "iu"},
    {"mkgl", 162, "iui"},
    {"okmkgl", 163, "iui"},
    {"ngmkgl", 164, "iui"},
    {"mgcrt", 165, "ii"},
    {"okmgcrt", 166, "ii"},
    {"ngmgcrt", 167, "ii"},
    {"mgout", 168, ""},
    {"okmgout", 169, ""},
    {"ngmgout", 170, ""},
    {"svmif", 171, "i"},
    {"ldmif", 172, "i"},
    {"ftml", 173, "i"},
    {"ngmrt", 174, "m"},
    {"smrn", 175, ""},
    {"rsmrn", 176, ""},
    {"ldcm", 177, "ii"},
    {"ngcmr", 178, ""},
    {"ngstf", 179, "ii"},
    {"ngrtf", 180, "ii"},
    {"ngmrt0", 181, "m"},
    {"dlsout", 182, ""},
    {"stacf", 183, "ii"},
    {"mdlsmj", 184, "i"},
    {"lsrd", 185, "ii"},
    {"vfr", 186, "ii"},
    {"tr2", 187, "kii"},
    {"amnout", 188, ""},
    {"adclr", 189, "i"},
    {"adall", 190, ""},
    {"amnnm", 191, ""},
    {"amnad", 192, "i"},
    {"amncp", 193, "i"},
    {"mt", 194, "i"},
    {"mtclr", 195, ""},
    {"maccv", 196, ""},
    {"maccad", 197, "iii"},
    {"pcclr", 198, ""},
    {"adrout", 199, "i"},
    {"macv", 200, ""},
    {"macvd", 201, "ii"},
    {"stmpf", 202, "ttt"},
    {"mrgclr", 203, ""},
    {"mmrgcrt", 204, "ii"},
    {"mtecl", 205, "i"},
    {"mtecclr", 206, ""},
    {"mtecbr", 207, "iib"},
    {"mtecb1", 208, "ib"},
    {"mtecb2", 209, "ibb"},
    {"mtecb3", 210, "ibbb"},
    {"mtecb4", 211, "ibbbb"},
    {"mtecchk", 212, "ii"},
    {"mtecadd", 213, "i"},
    {"mtecng", 214, "i"},
    {"mtprs", 215, ""},
    {"mtmtf", 216, ""},
    {"mtfini", 217, ""},
    {"mtftm", 218, ""},
    {"mkmtrg", 219, "i"},
    {"mkmtd", 220, "iuit"},
    {"nl2", 221, "kii"},
    {"ngmes", 222, "iim"},
    {"sm", 223, "m"},
    {"sm1", 224, "m"},
    {"smpc", 225, "im"},
    {"smd", 226, ""},
    {"clr", 227, ""},
    {"clr1", 228, ""},
    {"dbc", 229, ""},
    {"dba", 230, "m"},
    {"dbamn", 231, ""},
    {"dbdls", 232, ""},
    {"dbt", 233, "i"},
    {"dbt2", 234, "ii"},
    {"dbgout", 235, ""},
    {"sfile", 236, "o"},
    {"ckacf", 237, "ii"},
    {"strgc", 238, "ib"},
    {"ngfmes", 239, "ibm"},
    {"stunc", 240, "ii"},
    {"gtunc", 241, "ii"},
    {"adun", 242, "i"},
    {"stun", 243, "i"},
    {"rgccp", 244, "ii"},
    {"oddir", 247, ""},
    {"odput", 248, "i"},
    {"odget", 249, "i"},
    {"odset", 250, "i"},
    {"bodout", 251, ""},
    {"bodchk", 252, "iim"},
    {"bodfile", 253, ""},
    {"btxgo", 254, "ii"},
    {"btxset", 255, "iiiii"},
    {"btxini1", 256, "t"},
    {"btxai", 257, "iii"},
    {"odput1", 258, "ibi"},
    {"odget1", 259, "iii"},
    {"odput2", 260, "ibbi"},
    {"odget2", 261, "iiii"},
    {"acadc", 262, "ibii"},
    {"btxflc", 263, "ibt"},
    {"btxini2", 264, ""},
    {"ixadc", 265, "ibii"},
    {"btxgr", 266, "iim"},
    {"btxitr", 267, "ibm"},
    {"btxprms", 268, "it"},
    {"btxprmu", 269, "iu"},
    {"btxprmi", 270, "ii"},
    {"btxprmc", 271, "ib"},
    {"btxloop", 272, "t"},
    {"btxdo", 273, "i"},
    {"btxiflp", 274, "iitt"},
    {"btxiftlp", 275, "iit"},
    {"frotclr", 276, ""},
    {"frotrgc", 277, "i"},
    {"frotamj", 278, "i"},
    {"frotamj2", 279, "i"},
    {"frotopn", 280, "t"},
    {"frotopn2", 281, ""},
    {"frotcls", 282, ""},
    {"frotout", 283, ""},
    {"form2", 284, "ii"},
    {"btxinip", 285, "iii"},
    {"acfcp", 286, "ii"},
    {"rgicp", 287, "ii"},
    {"acrgust", 288, "iiiu"},
    {"acrgist", 289, "iiii"},
    {"acrgcst", 290, "iiib"},
    {"form3", 291, "ii"},
    {"acrgsst", 292, "iiit"},
    {"prc2", 293, "i"},
    {"btxif1lp", 294, "tt"},
    {"acrgucp", 295, "iiii"},
    {"rgsad", 296, "iii"},
    {"itscnv", 297, "i"},
    {"sm2", 298, ""},
    {"mfile2", 299, "i"},
    {"form4", 300, "ii"},
    {"strgu", 301, "iu"},
    {"oacc11", 302, "i"},
    {"oacc12", 303, "i"},
    {"tnamn", 304, "i"},
    {"tnadrt", 305, "ii"},
    {"tnamnp", 306, "i"},
    {"mdcnt", 307, "i"},
    {"slfrm", 308, "iii"},
    {"fsck", 309, "i"},
    {"acrgscp", 310, "iiii"},
    {"rgucp", 311, "ii"},
    {"btx1st", 312, ""},
    {"rgucpm", 313, "iiii"},
    {"strgsclr", 314, "i"},
    {"rguadd", 315, "ii"},
    {"rguift", 316, "iii"},
    {"mtecst", 317, "i"},
    {"mtecadd2", 318, "i"},
    {"mteclx", 319, "i"},
    {"rgscp", 320, "ii"},
    {"rgscpa", 321, "ii"},
    {"acrgccp", 322, "iiii"},
    {"ifpcsm", 323, "iim"},
    {"ifpcng", 324, "ii"},
    {"rem", 325, "r"},
    {"dmy", 326, ""},}};

// The table position of a command word, or -1.
constexpr int commandIndex(std::string_view word) {
  for (std::size_t i = 0; i < kCommandTable.size(); ++i)
    if (kCommandTable[i].name == word) return static_cast<int>(i);
  return -1;
}

// The row of a command word, or nullptr.
constexpr const CommandSpec* findCommand(std::string_view word) {
  int i = commandIndex(word);
  return i < 0 ? nullptr : &kCommandTable[static_cast<std::size_t>(i)];
}

// The opcode of a command word known at compile time; an unknown word does
// not compile. It goes by position, not by pointer: with the sanitizers on
// (no null pointer check deletion) the compiler cannot compare the address of
// a row with nullptr in a constant expression.
consteval int op(std::string_view word) {
  int i = commandIndex(word);
  if (i < 0) throw "unknown command word";
  return kCommandTable[static_cast<std::size_t>(i)].opcode;
}

}  // namespace kirimine
