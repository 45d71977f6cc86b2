// The folder memory: a default folder, five remembered file paths, the
// current path number and small value records, kept in one binary control
// file at fixed offsets and chosen with the file open dialog.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "fileio/qbfio.h"
#include "script/qbcmn0.h"

namespace kirimine {

inline constexpr int kControlFileSize = 2864;
// bodout reads only this much of the control file.
inline constexpr int kControlListingSize = 2848;
inline constexpr int kDefaultFolderOffset = 32;
inline constexpr int kDefaultFolderArea = 272;
inline constexpr int kPathEntryArea = 512;
inline constexpr int kPathEntryCount = 5;
inline constexpr int kCurrentNumberOffset = 15;
inline constexpr int kConfirmationFlagCount = 30;

// Where path entry n (1 to 5) starts.
constexpr int pathEntryOffset(int n) { return n * kPathEntryArea - 208; }

// The status of the last folder operation; 0 when it succeeded.
enum FolderStatus : int {
  kOdOk = 0,
  kOdCancelled = 1,
  kOdNoSeparator = 2,
  // An argument outside its range was refused (path number, offset, flag, register).
  kOdRefused = 3,
  kOdOpenForWrite = 11,
  kOdWriteFailed = 12,
  kOdOpenForRead = 21,
  kOdReadFailed = 22,
  kOdNoDefaultFolder = 31,
  kOdNoCurrentNumber = 32,
  kOdEntryNotStored = 33,
  kOdRecordNotStored = 34,
};

class QBOd1b : public virtual QBCmn0 {
 public:
  // Remembers the control file and the start folder, then loads the default
  // folder and the current entry. A control file that is missing or short
  // only leaves its status: a game folder need not use the folder commands.
  void initialiseFolders(const Bytes& controlFileName);

  void oddir();
  void odput(int n);
  void odget(int n);
  void odset(int n);
  void odput1(int a, std::uint8_t byte, int k);
  void odget1(int a, int r, int k);
  void odput2(int a, std::uint8_t byte1, std::uint8_t byte2, int k);
  void odget2(int a, int r1, int r2, int k);
  void bodout();
  // 1 when the condition of the type holds, else 0 (also for an unknown type).
  int bodchk(int type, int k);

  const Bytes& odCurrentPath() const { return odCurrentPath_; }
  const Bytes& odDefaultFolder() const { return odDefaultFolder_; }
  const Bytes& odFolderPart() const { return odFolderPart_; }
  const Bytes& odFilePart() const { return odFilePart_; }
  const Bytes& odStartFolder() const { return odStartFolder_; }
  const Bytes& odDialogFolder() const { return odDialogFolder_; }
  int odStatus() const { return odStatus_; }
  int odDefaultKnown() const { return odDefaultKnown_; }
  int odEntryValid() const { return odEntryValid_; }
  int odConfirmation(int k) const { return odFlags_.at(static_cast<std::size_t>(k)); }

 private:
  // Bytes laid over the control file at an offset.
  struct OdPiece {
    int offset;
    Bytes bytes;
  };

  // The control file (folder_file.cc).
  QBFio& odFile();
  // Lays every piece over the control file in one step: 0, or 1 with the
  // status set.
  int odChange(std::initializer_list<OdPiece> pieces);
  bool odReadWhole(Bytes& image);
  int odRead(int n);
  bool odQuietRead(int n);
  bool odRecordFits(const char* command, int offset, int n);
  bool odRefuse(const char* message, const char* command, std::int64_t value);

  // The dialog and the loads (folder_commands.cc).
  bool odPick();
  void odLoadDefaultFolder();
  void odLoadCurrentEntry();
  bool odNumberOk(const char* command, int n, int lowest);
  bool odFlagOk(const char* command, int k);
  bool odRegisterOk(const char* command, int r);
  // The text cut at the area's end and padded with zero bytes to fill it.
  static Bytes odAreaText(const Bytes& text, int area);
  Bytes odImageText(int offset, int area) const;

  // A block file of its own, so that the scan engine's file stays as it was.
  QBFio odFile_;
  std::unique_ptr<Platform> odPlatform_;
  Bytes odControlFileName_;
  Bytes odStartFolder_;
  Bytes odDialogFolder_;
  Bytes odCurrentPath_;
  Bytes odFolderPart_;
  Bytes odFilePart_;
  Bytes odDefaultFolder_;
  int odStatus_ = 0;
  int odDefaultKnown_ = 0;
  int odEntryValid_ = 0;
  std::array<std::int32_t, kConfirmationFlagCount> odFlags_{};
  std::array<std::uint8_t, kControlFileSize> odImage_{};
};

}  // namespace kirimine
