// Drive boxes, directory lists and file lists, with their links.
//
// A "drive" here is the mount point of a real file system. A directory is
// an absolute path without a trailing "/", except "/" itself. Links are
// stored by name and resolved when the design is loaded: a drive box moves
// its DirList to the chosen drive; a directory list refills its FileList
// and shows its drive in the drive box linked to it; a file list writes the
// path of its current file (or its Mask when there is none) into FileEdit.
// Window thread only.
#pragma once

#include <string>
#include <vector>

#include "spcc/ListControls.h"

namespace spcc {

class TEdit;
class TDirectoryListBox;
class TFileListBox;

// The mount points of real file systems listed in mounts (the text of
// /proc/self/mounts), sorted, each once; pseudo systems left out.
std::vector<std::string> MountPointsFrom(const std::string& mounts);
// The mount point among mountPoints that holds directory ("/" when none).
std::string MountPointOf(const std::string& directory, const std::vector<std::string>& mountPoints);
// directory made absolute and cleaned: "." and ".." resolved, no trailing
// "/" but for "/" itself; a text that is no absolute path gives "/".
std::string NormalizeDirectory(const std::string& directory);
// dir + "/" + name with one separator.
std::string JoinPath(const std::string& dir, const std::string& name);

class TDriveComboBox : public TComboBox {
 public:
  static constexpr const char* kClassName = "TDriveComboBox";
  explicit TDriveComboBox(TComponent* owner);
  const char* ClassName() const override { return kClassName; }

  std::string Drive() const { return Text(); }
  // Shows the drive that holds directory, without moving the list.
  void ShowDriveOf(const std::string& directory);
  void SetDirList(TDirectoryListBox* list) { dirList_ = list; }

  void Loaded() override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  void DriveChosen(int index);

  TDirectoryListBox* dirList_ = nullptr;
  std::string dirListName_;
  bool showing_ = false;
};

// Shows the path to its directory (each parent on its own line) and the
// directory's subdirectories; opening a line (double click, Enter) moves
// the list there.
class TDirectoryListBox : public TListBox {
 public:
  static constexpr const char* kClassName = "TDirectoryListBox";
  explicit TDirectoryListBox(TComponent* owner);
  const char* ClassName() const override { return kClassName; }

  const std::string& Directory() const { return directory_; }
  // Normalises; a directory that does not exist moves the list to its
  // nearest existing parent.
  void SetDirectory(const std::string& directory);
  // The directory that line index stands for.
  std::string DirectoryAt(int index) const;
  void SetFileList(TFileListBox* list) { fileList_ = list; }
  void SetDriveBox(TDriveComboBox* box) { driveBox_ = box; }

  void Loaded() override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  void Fill();

  std::string directory_ = "/";
  std::vector<std::string> lineDirectories_;
  TFileListBox* fileList_ = nullptr;
  std::string fileListName_;
  TDriveComboBox* driveBox_ = nullptr;
};

// The files of its directory that match Mask ("*" and "*.*" match every
// file), sorted by name, as bare names. OnItemFocus runs when an entry has
// newly become selected (a click, a Ctrl+click that adds one, the keys),
// once the selection is complete, with that entry's index; moving the
// current entry alone, refilling and deselecting do not run it.
class TFileListBox : public TListBox {
 public:
  static constexpr const char* kClassName = "TFileListBox";
  explicit TFileListBox(TComponent* owner);
  const char* ClassName() const override { return kClassName; }

  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& directory);
  const std::string& Mask() const { return mask_; }
  void SetMask(const std::string& mask);
  // Directory + "/" + the first selected entry; empty when none is selected.
  std::string FileName() const;
  void SetFileEdit(TEdit* edit) { fileEdit_ = edit; }
  void Update();

  void Loaded() override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 protected:
  void CurrentRowChanged(int row) override;
  void RowsSelected(const std::vector<int>& rows) override;

 private:
  void ShowInFileEdit();

  std::string directory_ = "/";
  std::string mask_ = "*.*";
  TEdit* fileEdit_ = nullptr;
  std::string fileEditName_;
};

}  // namespace spcc
