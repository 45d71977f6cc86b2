// The argument token parser: tells register references from literals and
// checks and converts byte and integer literals.
#pragma once

#include <cstdint>

#include "fileio/qbfio.h"

namespace kirimine {

// The kind of register a token names: "%c" char, "%i" int, "%u" unsigned.
enum class ValueKind : int { Char = 1, Int = 2, Unsigned = 3 };

class QTas : public virtual QBFio {
 public:
  // 0 when the token is a register reference of the wanted kind whose index
  // lies inside its bank; a positive status otherwise (then a literal).
  int classify(const Bytes& token, ValueKind wanted);
  int registerIndex() const { return registerIndex_; }

  // 0, 1 (not hexadecimal) or 2 (not two digits).
  static int checkByteLiteral(const Bytes& token);
  // 0, 1 (not a number), 2 (too many digits) or 3 (over the signed limit).
  static int checkIntegerLiteral(const Bytes& token, bool isSigned);
  static std::uint8_t byteValue(const Bytes& token);

 private:
  int tokenLength_ = 0;
  int status_ = 0;
  int registerIndex_ = 0;
  ValueKind kind_ = ValueKind::Char;
};

// The framework's integer conversion: optional blanks, sign, decimal digits,
// or hexadecimal after "$", "x", "X", "0x" or "0X". Throws ConversionError.
std::int32_t strToInt(const Bytes& word);
// The value of an integer literal as the run pass converts it: an optional
// "-" and decimal digits, or "0x" and up to 32 bits of hexadecimal digits (no
// sign). Decimal values run from -2147483648 to 2147483647, or to 4294967295
// for an unsigned argument; a negative value is kept as its 32-bit pattern.
enum class LiteralStatus { Ok, Malformed, TooLarge };
LiteralStatus literalValue(const Bytes& token, bool isSigned, std::uint32_t& bits);
// The conversions of a checked integer argument. Throw ConversionError.
std::int32_t argumentToInt(const Bytes& token);
std::uint32_t argumentToUnsigned(const Bytes& token);

// A message text as the user reads it: every "|" stands for a blank. The
// second byte of a Shift-JIS character (0x7C in ポ and others) is left alone.
Bytes pipesToBlanks(const Bytes& text);

// A number that does not convert. It abandons the handler that was running;
// the window (or the command line) shows "'%s' は整数ではありません".
struct ConversionError {
  Bytes word;
};

// The message a front end shows for a conversion error, the word in place of %s.
Bytes conversionMessage(const ConversionError& error);

}  // namespace kirimine
