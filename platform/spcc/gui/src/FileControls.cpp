/*
 * Links the controls for choosing a file: a box of mount points, a directory list, a file list and
 * an edit field. A picked mount point sets the directory list, which refills itself and hands its
 * directory to the file list; that one writes its file name or its mask into the edit field. The
 * directory list also reports back to the box, which shows the matching mount point. The design
 * gives these links as names, and Loaded turns them into pointers; a link left out stays null, so
 * each use checks for it.
 */
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QStyle>

#include "spcc/FileControls.h"
#include "spcc/Forms.h"
#include "spcc/StdCtrls.h"

namespace spcc {

namespace {

std::vector<std::string> machineMountPoints() {
  QFile mounts("/proc/self/mounts");
  // When the mount table cannot be read, the root alone is offered.
  if (!mounts.open(QIODevice::ReadOnly)) return {"/"};
  std::vector<std::string> points = MountPointsFrom(mounts.readAll().toStdString());
  // The root holds every directory, whatever its file system.
  if (std::find(points.begin(), points.end(), "/") == points.end()) points.insert(points.begin(), "/");
  return points;
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a directory counts as one.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path) {
  struct stat info {};
  // Everything that exists and is no directory counts, devices and sockets included. A broken link
  // makes stat fail and is neither file nor directory.
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string parentOf(const std::string& directory) {
  const std::size_t slash = directory.rfind('/');
  // "/home/user" gives "/home", and "/home" gives "/". A text without a slash gives "/" too, so a
  // loop that climbs with this function comes to an end at the root.
  return slash == 0 || slash == std::string::npos ? "/" : directory.substr(0, slash);
}

// The names in directory whose kind fits, sorted.
std::vector<std::string> entriesOf(const std::string& directory, bool directories) {
  QDir dir(QString::fromStdString(directory));
  const QDir::Filters filters = (directories ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files) | QDir::Hidden |
                                QDir::System;
  std::vector<std::string> names;
  for (const QString& name : dir.entryList(filters, QDir::Name)) names.push_back(name.toStdString());
  return names;
}

bool matchesMask(const std::string& name, const std::string& mask) {
  // "*.*" is every file, as on the drive-letter systems the mask comes from.
  if (mask.empty() || mask == "*" || mask == "*.*") return true;
  // Without flags the match is case-sensitive and a wildcard may match a leading dot: "*.txt"
  // takes ".txt" but not "A.TXT".
  return fnmatch(mask.c_str(), name.c_str(), 0) == 0;
}

template <class T>
T* linked(TComponent& self, const std::string& name) {
  // An empty name means that no link was asked for, which is no fault.
  if (name.empty() || self.Owner() == nullptr) return nullptr;
  TComponent* found = self.Owner()->FindComponent(name);
  auto* typed = dynamic_cast<T*>(found);
  // The cast gives null both for a name that was not found and for a component of another type, so
  // both end here.
  if (typed == nullptr) throw DesignError("Link " + name + " of " + self.Name() + " names no " + T::kClassName);
  return typed;
}

}  // namespace

TDriveComboBox::TDriveComboBox(TComponent* owner) : TComboBox(owner) {
  SetStyle(TComboBoxStyle::csDropDownList);
  for (const std::string& point : machineMountPoints()) Add(point);
  // Qt sends activated only for a choice by the user, unlike currentIndexChanged, so filling the
  // box does not move the directory list.
  QObject::connect(Combo(), &QComboBox::activated, Combo(), [this](int index) { DriveChosen(index); });
}

void TDriveComboBox::DriveChosen(int index) {
  if (showing_ || index < 0) return;
  if (dirList_ != nullptr) dirList_->SetDirectory(Item(index));
}

void TDriveComboBox::ShowDriveOf(const std::string& directory) {
  // Marks a change that comes from the directory list, so that DriveChosen does not send the list
  // up to the mount point.
  showing_ = true;
  SetText(MountPointOf(directory, Items()));
  showing_ = false;
}

void TDriveComboBox::Loaded() {
  TComboBox::Loaded();
  dirList_ = linked<TDirectoryListBox>(*this, dirListName_);
  // One name in the design links both ways: the box sets the list's directory, and the list tells
  // the box what to show.
  if (dirList_ != nullptr) dirList_->SetDriveBox(this);
}

bool TDriveComboBox::SetProperty(const std::string& name, const TValue& value) {
  if (name != "DirList") return TComboBox::SetProperty(name, value);
  // Only the name is kept here, because the named list may be created later than this box.
  dirListName_ = value.Identifier();
  return true;
}

TDirectoryListBox::TDirectoryListBox(TComponent* owner) : TListBox(owner) {
  List()->setIconSize(QSize(16, 16));
  QObject::connect(List(), &QListWidget::itemActivated, List(),
                   [this](QListWidgetItem* item) { SetDirectory(DirectoryAt(List()->row(item))); });
}

std::string TDirectoryListBox::DirectoryAt(int index) const {
  // A row without a line, such as -1, stands for the directory being shown.
  if (index < 0 || index >= static_cast<int>(lineDirectories_.size())) return directory_;
  return lineDirectories_[static_cast<std::size_t>(index)];
}

void TDirectoryListBox::SetDirectory(const std::string& directory) {
  // A missing directory gives way to its nearest existing parent: if only /home exists, /home/a/b
  // becomes /home. The root itself is not tested, so the climb always ends.
  std::string target = NormalizeDirectory(directory);
  while (target != "/" && !isDirectory(target)) target = parentOf(target);
  directory_ = target;
  Fill();
  // The followers are told last, with the directory actually reached rather than the one asked
  // for.
  if (fileList_ != nullptr) fileList_->SetDirectory(directory_);
  if (driveBox_ != nullptr) driveBox_->ShowDriveOf(directory_);
}

void TDirectoryListBox::Fill() {
  const QSignalBlocker quiet(List());
  Clear();
  // Holds the full path for each row, because the rows show only an indented last name. Each added
  // item needs its entry here in the same order, or DirectoryAt returns the wrong directory.
  lineDirectories_.clear();
  const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
  // The path down to the directory, one line a level, then its subdirectories.
  std::vector<std::string> path;
  // For /home/user the path becomes "/", "/home", "/home/user", indented by 0, 2 and 4 blanks; the
  // subdirectories follow with 6.
  for (std::string dir = directory_; dir != "/"; dir = parentOf(dir)) path.insert(path.begin(), dir);
  path.insert(path.begin(), "/");
  int depth = 0;
  for (const std::string& dir : path) {
    // Cutting after the last slash would leave the root without a name.
    const std::string name = dir == "/" ? "/" : dir.substr(dir.rfind('/') + 1);
    List()->addItem(new QListWidgetItem(open, QString(depth * 2, ' ') + QString::fromStdString(name)));
    lineDirectories_.push_back(dir);
    ++depth;
  }
  // The last line so far is the shown directory itself, row 2 in the case of /home/user. It has to
  // be taken before the subdirectories are added.
  const int current = Count() - 1;
  for (const std::string& name : entriesOf(directory_, true)) {
    List()->addItem(new QListWidgetItem(closed, QString(depth * 2, ' ') + QString::fromStdString(name)));
    lineDirectories_.push_back(JoinPath(directory_, name));
  }
  List()->setCurrentRow(current);
}

void TDirectoryListBox::Loaded() {
  TListBox::Loaded();
  fileList_ = linked<TFileListBox>(*this, fileListName_);
}

bool TDirectoryListBox::SetProperty(const std::string& name, const TValue& value) {
  if (name == "FileList") {
    fileListName_ = value.Identifier();
    return true;
  }
  if (name == "Directory") {
    SetDirectory(value.Text());
    return true;
  }
  return TListBox::SetProperty(name, value);
}

TFileListBox::TFileListBox(TComponent* owner) : TListBox(owner) {
  QObject::connect(List(), &QListWidget::itemSelectionChanged, List(), [this] { ShowInFileEdit(); });
}

void TFileListBox::CurrentRowChanged(int) { ShowInFileEdit(); }

void TFileListBox::RowsSelected(const std::vector<int>& rows) {
  // The current entry when it is among them: the one the user picked.
  const int current = List()->currentRow();
  // binary_search needs the rows in ascending order, and front() needs at least one. With rows 1,
  // 3, 5 a current row 3 is reported as 3, while a current row 4 gives 1.
  ReportItemFocus(std::binary_search(rows.begin(), rows.end(), current) ? current : rows.front());
}

void TFileListBox::SetDirectory(const std::string& directory) {
  directory_ = NormalizeDirectory(directory);
  Update();
}

void TFileListBox::SetMask(const std::string& mask) {
  mask_ = mask;
  Update();
}

void TFileListBox::Update() {
  {
    // Signals stay blocked during the refill, so the edit field does not follow each step; it is
    // brought up to date once, after the block.
    const QSignalBlocker quiet(List());
    Clear();
    for (const std::string& name : entriesOf(directory_, false)) {
      // The listing includes hidden and system entries, broken links among them; isFile drops
      // those that cannot be reached.
      if (matchesMask(name, mask_) && isFile(JoinPath(directory_, name))) Add(name);
    }
  }
  ShowInFileEdit();
}

std::string TFileListBox::FileName() const {
  const int index = ItemIndex();
  return index < 0 ? std::string() : JoinPath(directory_, Item(index));
}

void TFileListBox::ShowInFileEdit() {
  if (fileEdit_ == nullptr) return;
  const std::string name = FileName();
  // With no file chosen the field shows the mask, so the user sees which names are listed.
  fileEdit_->SetText(name.empty() ? mask_ : name);
}

void TFileListBox::Loaded() {
  TListBox::Loaded();
  // The first text for the edit field comes with the next refill or selection; linking alone
  // writes nothing.
  fileEdit_ = linked<TEdit>(*this, fileEditName_);
}

bool TFileListBox::SetProperty(const std::string& name, const TValue& value) {
  static const PropertyTable<TFileListBox> table = {
      {"Mask", [](TFileListBox& f, const TValue& v) { f.SetMask(v.Text()); }},
      {"FileEdit", [](TFileListBox& f, const TValue& v) { f.fileEditName_ = v.Identifier(); }},
      {"Directory", [](TFileListBox& f, const TValue& v) { f.SetDirectory(v.Text()); }},
  };
  return ApplyProperty(table, *this, name, value) || TListBox::SetProperty(name, value);
}

}  // namespace spcc
