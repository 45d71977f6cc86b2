/*
 * Writes the small game folder and its programs, and reads recorded messages back as UTF-8.
 */
#include "support/window_game.h"

#include "platform/cp932.h"

namespace kirimine::testing {

void writeGame(const ScratchFolder& folder, const GameLists& lists) {
  // Captions and names are converted from UTF-8 to CP932; the other three lists are written
  // unchanged.
  folder.write("mntxt/mncinf.txt", utf8ToCp932(lists.cinf));
  folder.write("mntxt/mnninf.txt", utf8ToCp932(lists.ninf));
  folder.write("mntxt/mnpinf.txt", lists.pinf);
  folder.write("mntxt/mnsinf.txt", lists.sinf);
  folder.write("mntxt/mneinf.txt", lists.einf);
  folder.write("menutxt/.keep", "");
  writeGameProgram(folder, "p1", "sm ran|p1");
  writeGameProgram(folder, "p2", "sm ran|p2");
}

void writeGameProgram(const ScratchFolder& folder, const std::string& name, const std::string& plainUtf8) {
  folder.write("def/avt5" + name + ".def", storedForm(utf8ToCp932(plainUtf8)));
}

std::vector<std::string> takeUtf8Messages(RecordingSink& sink) {
  std::vector<std::string> out;
  // Only the shown texts are converted and cleared; the details stay in the sink.
  for (const Bytes& text : sink.shown) out.push_back(cp932ToUtf8(text));
  sink.shown.clear();
  return out;
}

}  // namespace kirimine::testing
