// Checking and evaluating the arguments of a statement, and the error report.
#include <string>

#include "platform/messages.h"
#include "script/keywords.h"
#include "script/qbtxdec.h"

namespace kirimine {

namespace {

// Maps an error code to its message text. Any code not listed here, kArgumentMissing included,
// gets the argument-missing text.
const char* errorText(int code) {
  switch (code) {
    case kHexaData: return msg::kHexaDataError;
    case kHexaDigits: return msg::kHexaDigitsError;
    case kIntData: return msg::kIntDataError;
    case kIntDigits: return msg::kIntDigitsError;
    case kIntOverLimit: return msg::kIntOverLimitError;
    case kUnsData: return msg::kUnsDataError;
    case kUnsDigits: return msg::kUnsDigitsError;
    case kEcpData: return msg::kEcpDataError;
    case kFileNotFoundCode: return msg::kFileNotFoundError;
    case kProcessNotFound: return msg::kProcessNotFoundError;
    case kDefferentWord: return msg::kDefferentWordError;
    default: return msg::kArgumentMissingError;
  }
}

// The error of an argument that the program does not hold: the data error of
// its type, or "argument missing" for the types that accept any word.
int missingArgumentError(ArgType type) {
  switch (type) {
    case ArgType::Byte: return kHexaData;
    case ArgType::Int: return kIntData;
    case ArgType::Unsigned: return kUnsData;
    case ArgType::Keyword: return kEcpData;
    case ArgType::InputFile:
    case ArgType::OutputFile:
    case ArgType::MemoryFile: return kFileNotFoundCode;
    case ArgType::Process: return kProcessNotFound;
    default: return kArgumentMissing;
  }
}


}  // namespace

int QBTxdec::checkByteToken(const Bytes& token) {
  // A classify result of 0 is a register reference such as %cN, which needs no literal check.
  // evaluateArgument reads a register on the same condition.
  if (classify(token, ValueKind::Char) == 0) return 0;
  return checkByteLiteral(token);
}

int QBTxdec::checkIntToken(const Bytes& token, ValueKind kind) {
  if (classify(token, kind) == 0) return 0;
  int s = checkIntegerLiteral(token, kind == ValueKind::Int);
  if (s == 0) return 0;
  // A nonzero status of the literal check is moved into a range per type: for example, status 3
  // becomes 13 for Int and 23 for Unsigned.
  return s + (kind == ValueKind::Int ? 10 : 20);
}

// The name stays set as the target's name; the lookup shows its own message
// ("target exe not found") before the error report.
int QBTxdec::checkProcessName(const Bytes& token) {
  setTargetExeName(token);
  if (buildProcessTable() != 0 || findTarget(token) != 0) return kProcessNotFound;
  return 0;
}

// Check-pass step for one argument. It moves to the next token, gives a missing token the data
// error of its type, and checks a present token by type. Message, Text and Comment arguments only
// have to exist.
void QBTxdec::checkArgument(ArgType type) {
  ++tokenIndex_;
  const Bytes& token = tokenAt(tokenIndex_);
  int e = 0;
  if (!tokenExists(tokenIndex_)) {
    e = missingArgumentError(type);
  } else {
    switch (type) {
      case ArgType::Byte: e = checkByteToken(token); break;
      case ArgType::Int: e = checkIntToken(token, ValueKind::Int); break;
      case ArgType::Unsigned: e = checkIntToken(token, ValueKind::Unsigned); break;
      case ArgType::Keyword: e = keywordCheck(token); break;
      case ArgType::InputFile:
      case ArgType::OutputFile:
      case ArgType::MemoryFile: e = fileExists(token) ? 0 : kFileNotFoundCode; break;
      case ArgType::Process: e = checkProcessName(token); break;
      default: break;
    }
  }
  // The report appears only for a nonzero code. errorCode_ holds the result of this argument
  // alone, so the next call overwrites it.
  reportError(e);
  errorCode_ = e;
}

// Run-pass counterpart of checkArgument: it advances the same token index and stores the token's
// value in the interpreter slot of its type. It does no checking of its own.
void QBTxdec::evaluateArgument(ArgType type) {
  ++tokenIndex_;
  const Bytes& token = tokenAt(tokenIndex_);
  switch (type) {
    case ArgType::Byte: {
      std::uint8_t v = classify(token, ValueKind::Char) == 0 ? charRegisters[registerIndex()] : byteValue(token);
      // Byte and Int arguments fill consecutive slots, counted up by nextChar and nextInt, one per
      // argument of the statement.
      itp_.chars.at(static_cast<std::size_t>(itp_.nextChar++)) = v;
      break;
    }
    case ArgType::Int: {
      std::int32_t v = classify(token, ValueKind::Int) == 0 ? intRegisters[registerIndex()] : argumentToInt(token);
      itp_.ints.at(static_cast<std::size_t>(itp_.nextInt++)) = v;
      break;
    }
    case ArgType::Unsigned:
      itp_.unsignedSlot = classify(token, ValueKind::Unsigned) == 0
                              ? unsignedRegisters[registerIndex()]
                              : argumentToUnsigned(token);
      break;
    case ArgType::Keyword: itp_.conditionCode = keywordCode(token); break;
    case ArgType::InputFile:
      // A file name goes both into its own slot and into currentFileName, which names the last
      // file argument read.
      itp_.inputFileName = itp_.currentFileName = token;
      break;
    case ArgType::OutputFile:
      itp_.outputFileName = itp_.currentFileName = token;
      break;
    case ArgType::Message: itp_.messageText = pipesToBlanks(token); break;
    case ArgType::Process:
    // Process and MemoryFile names go into messageText exactly as written, without the
    // pipe-to-blank conversion that Message text gets.
    case ArgType::MemoryFile: itp_.messageText = token; break;
    case ArgType::Text: itp_.texts.at(static_cast<std::size_t>(itp_.nextText++)) = token; break;
    default: break;
  }
}

// "<error text> line= N No. K -> TOKEN in PATH"
void QBTxdec::reportError(int code) {
  if (code == 0) return;
  Bytes text = errorText(code);
  text += msg::kReportLine + std::to_string(statementNumber_);
  // The number after No. counts tokens from the statement's start: tokenIndex_ 7 with
  // statementStart_ 4 gives No. 3.
  text += msg::kReportNo + std::to_string(tokenIndex_ - statementStart_);
  text += msg::kReportToken + tokenAt(tokenIndex_);
  text += msg::kReportIn + programPath_;
  show(text);
}

}  // namespace kirimine
