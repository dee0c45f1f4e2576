// The route folder dialog: a drive list, a directory list and OK.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace norwelt::ui {

class FormRep1 : public QWidget {
  Q_OBJECT
 public:
  // A new dialog opens at the process's current folder.
  explicit FormRep1(QWidget* mainWindow);

  // The folder whose entry is highlighted, in native form.
  QString HighlightedFolder() const;
  QString OpenFolder() const { return openFolder_; }
  // Off while a run is in progress.
  void SetChoiceEnabled(bool enabled);

 signals:
  void folderChosen(const QString& folder);

 protected:
  void showEvent(QShowEvent* event) override;
  // Return on OK presses it; Return on a folder of the list opens it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillDrives();
  void DriveSelected(int index);
  // False, after telling the user, when the folder cannot be listed.
  bool OpenFolderAt(const QString& folder);
  void Choose();
  // A warning: modal, unless a run is in progress, which nothing may halt.
  void Warn(const QString& text);

  QComboBox* Drive1 = nullptr;
  QTreeWidget* Dir1 = nullptr;
  QPushButton* OKButton = nullptr;

  QString openFolder_;
  int driveIndex_ = -1;
  // The last folder opened on each drive.
  QHash<QString, QString> driveFolders_;
  bool placed_ = false;
};

}  // namespace norwelt::ui
