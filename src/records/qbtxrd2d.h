// The change settings data of the game record change: the words of the
// settings text loaded last, the tables the parse modes fill, the parameters
// and step tables that programs set, and the name of the next program of a
// menu loop.
#pragma once

#include <array>
#include <cstdint>

#include "menu/qbtio.h"
#include "script/qbcmn0.h"
#include "script/qtas.h"

namespace kirimine {

inline constexpr int kSettingsItemCount = 30;
inline constexpr int kSettingsWordCapacity = 500;
inline constexpr int kParameterSlotCount = 10;
inline constexpr int kByteParameterCount = 12;
inline constexpr int kNameListCount = 20;
inline constexpr int kChangeKeyCount = 14;
inline constexpr int kNumberListCount = 5;
inline constexpr int kNameRowCount = 100;
inline constexpr int kNameRowBytes = 40;
inline constexpr int kStepTableRows = 10;
inline constexpr int kReportLabelCount = 33;

// The keys of a change file, in the order of their slots in BTXDT1.
enum ChangeKey : int { kCom, kDm, kBchg, kBmode, kBsiro, kBskla, kBsklb, kBnen, kBhei, kAllnen, kGchg, kSiro, kKuni, kSeir };
inline constexpr std::array<const char*, kChangeKeyCount> kChangeKeyNames = {
    "com", "dm", "bchg", "bmode", "bsiro", "bskla", "bsklb", "bnen", "bhei", "allnen", "gchg", "siro", "kuni", "seir"};

struct SettingsFileEntry {
  Bytes fileName;
  std::int32_t stepCount = 0;
};

struct ReferenceEntry {
  std::uint8_t first = 0;
  std::uint8_t second = 0;
  Bytes text;
};

using NameRow = std::array<std::uint8_t, kNameRowBytes>;

class QBTxrd2d : public virtual QBTio, public virtual QBCmn0, public virtual QTas {
 public:
  // keyValueName = key + value; loadName = parameter text 0 + key + value +
  // parameter text 1.
  void buildFileName(const Bytes& key, const Bytes& value);
  // True when the key's slot holds exactly "no".
  bool isNo(ChangeKey key) const { return btxdt1[key] == "no"; }

  Bank<SettingsFileEntry, kSettingsItemCount> settingsFiles;
  Bank<Bytes, kSettingsWordCapacity> words;
  std::int32_t settingsWordCount = 0;
  Bank<Bytes, kParameterSlotCount> parameterTexts;
  Bank<std::uint32_t, kParameterSlotCount> parameterUnsigned;
  Bank<std::int32_t, kParameterSlotCount> parameterInts;
  Bank<std::uint8_t, kByteParameterCount> byteParameters;
  Bank<Bytes, kNameListCount> btxdt0;
  Bank<Bytes, kChangeKeyCount> btxdt1;
  Bank<std::int32_t, kNumberListCount> numberList;
  ReferenceEntry referenceEntry;
  std::array<Bytes, 5> rowTexts;
  Bank<NameRow, kNameRowCount> nameRows;
  std::int32_t rowCount = 0;
  Bank<std::array<std::int32_t, 4>, kStepTableRows> stepTable4;
  Bank<std::array<std::int32_t, 5>, kStepTableRows> stepTable5;
  std::int32_t wordCursor = 0;
  std::int32_t stepCount = 0;
  Bytes loadName;
  std::int32_t stepResult = 0;
  Bytes nextProgramName;
  Bytes keyValueName;
  Bytes changeFileName;
  std::int32_t currentItem = 0;
  std::int32_t parseMode = 0;
  std::int32_t expectedCount = 0;
  std::int32_t provinceStep = 0;
  std::int32_t provinceBase = 0;
  Bank<Bytes, kReportLabelCount> reportLabels;
};

}  // namespace kirimine
