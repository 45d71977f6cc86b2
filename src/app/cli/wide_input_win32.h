// Standard input from a Windows console: the console gives UTF-16 whatever
// its code page is, and the command line works in UTF-8, so lines typed in
// Japanese arrive right on any system locale.
#pragma once

#include <functional>
#include <streambuf>
#include <string>

namespace kirimine {

class WideInputBuffer : public std::streambuf {
 public:
  // `read` gives the next piece of typed text; false at the end of input.
  using Reader = std::function<bool(std::wstring& piece)>;
  explicit WideInputBuffer(Reader read) : read_(std::move(read)) {}

 protected:
  int_type underflow() override;

 private:
  Reader read_;
  std::string utf8_;
  // The first half of a character whose second half comes with the next
  // piece.
  std::wstring heldSurrogate_;
};

}  // namespace kirimine
