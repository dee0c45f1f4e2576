// The route folder dialog.
#include "qt/FormRep1.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

#include "app/WindowTexts.h"
#include "qt/QtLayout.h"

namespace norwelt::ui {
namespace {

// Each entry keeps its full path under this role, since its visible text is just the folder's own
// name. Opening an entry and reading the highlighted one both go by this value.
constexpr int PathRole = Qt::UserRole;

// A directory list: indented entries without the branch marks of a tree,
// since its entries open with a double click, never by expanding.
class DirectoryList : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};

// The drives to offer: "/" and the mounted volumes of real devices, each
// shown as its root.
QStringList DriveRoots() {
  QStringList roots;
  roots << QStringLiteral("/");
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    // Mounts whose device is not a path under /dev/, such as tmpfs or proc, are left out. The
    // contains test also keeps "/" from being listed twice.
    if (volume.isValid() && !roots.contains(root) && volume.device().startsWith("/dev/")) roots << root;
  }
  return roots;
}

// The slash added to the root makes the match end at a whole folder name: "/media/a" holds
// "/media/a/x" but not "/media/ab". A root that already ends in a slash, such as "/", is compared
// as it stands.
bool IsUnder(const QString& folder, const QString& root) {
  if (root.endsWith('/')) return folder.startsWith(root, Qt::CaseInsensitive);
  return folder.compare(root, Qt::CaseInsensitive) == 0 || folder.startsWith(root + '/', Qt::CaseInsensitive);
}

}  // namespace

FormRep1::FormRep1(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  const app::WindowSpec& window = app::RouteDialog;
  setObjectName(NameOf(window.Name));
  setWindowTitle(ToQString(window.Title));
  // Closing destroys the dialog, with its open folder and the folders kept for each drive. Form1
  // holds it through a QPointer, which then turns null, so the next request builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(window.ClientWidth, window.ClientHeight);

  OKButton = Placed(new QPushButton(CaptionOf(window, "OKButton"), this), window, "OKButton");
  connect(OKButton, &QPushButton::clicked, this, &FormRep1::Choose);

  Drive1 = Placed(new QComboBox(this), window, "Drive1");

  Dir1 = Placed(new DirectoryList(this), window, "Dir1");
  Dir1->setHeaderHidden(true);
  Dir1->setRootIsDecorated(false);
  Dir1->setItemsExpandable(false);
  Dir1->setExpandsOnDoubleClick(false);
  Dir1->setIndentation(12);
  Dir1->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(Dir1, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { OpenFolderAt(item->data(0, PathRole).toString()); });
  // No default button: Return acts on OK and on the list only.
  OKButton->installEventFilter(this);
  Dir1->installEventFilter(this);

  SetFocusOrder(this, window);

  // The order matters: the drives are filled before the signal is connected, so choosing the first
  // one does not run DriveSelected, and OpenFolderAt needs a current drive to file its folder
  // under.
  FillDrives();
  connect(Drive1, &QComboBox::currentIndexChanged, this, &FormRep1::DriveSelected);
  OpenFolderAt(QDir::currentPath());
  FirstFocus(this, window)->setFocus();
}

// The longest root that holds the current folder wins. For "/media/usb/routes" both "/" (length 1)
// and "/media/usb" (length 10) match, and the second is selected.
void FormRep1::FillDrives() {
  const QString current = QDir::currentPath();
  int best = 0;
  qsizetype bestLength = -1;
  for (const QString& root : DriveRoots()) {
    Drive1->addItem(root, root);
    if (IsUnder(current, root) && root.size() > bestLength) {
      best = Drive1->count() - 1;
      bestLength = root.size();
    }
  }
  Drive1->setCurrentIndex(best);
  driveIndex_ = best;
}

void FormRep1::DriveSelected(int index) {
  const QString root = Drive1->itemData(index).toString();
  const QStorageInfo volume(root);
  const bool ready = volume.isValid() && volume.isReady() && QDir(root).exists();
  if (!ready) Warn(FromUtf16(app::WithName(app::DriveNotReady, ToU16(Drive1->itemText(index)))));
  // A drive not opened before starts at its root. The box already stands on the new drive here, so
  // OpenFolderAt files the folder under that one.
  if (!ready || !OpenFolderAt(driveFolders_.value(root, root))) {
    // Going back to the last drive that opened must not run DriveSelected again, hence the blocked
    // signals.
    const QSignalBlocker blocker(Drive1);
    Drive1->setCurrentIndex(driveIndex_);
    return;
  }
  driveIndex_ = index;
}

// Both tests come before any change, so a refused folder leaves the list, openFolder_ and
// driveFolders_ as they were.
bool FormRep1::OpenFolderAt(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists() || !dir.isReadable()) {
    Warn(FromUtf16(app::WithName(app::FolderUnreadable, ToU16(QDir::toNativeSeparators(folder)))));
    return false;
  }
  const QString path = dir.absolutePath();
  const QStringList subfolders =
      dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);

  // The chain of folders from the root down to the open folder.
  QStringList chain;
  // For "/home/a" this gives "/", "/home", "/home/a".
  for (QDir up(path);; ) {
    chain.prepend(up.absolutePath());
    if (up.isRoot() || !up.cdUp()) break;
  }

  Dir1->clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  QTreeWidgetItem* parent = nullptr;
  for (const QString& step : chain) {
    // The file name of "/" is empty, so the first entry shows its whole path.
    const QString name = parent == nullptr ? step : QFileInfo(step).fileName();
    auto* item = parent == nullptr ? new QTreeWidgetItem(Dir1) : new QTreeWidgetItem(parent);
    item->setText(0, name);
    item->setIcon(0, open);
    item->setData(0, PathRole, step);
    parent = item;
  }
  for (const QString& name : subfolders) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, name);
    item->setIcon(0, closed);
    item->setData(0, PathRole, dir.absoluteFilePath(name));
  }
  // The user cannot expand entries, so the code must, or the subfolders would stay hidden.
  Dir1->expandAll();
  Dir1->setCurrentItem(parent);
  Dir1->scrollToItem(parent);

  openFolder_ = path;
  driveFolders_.insert(Drive1->itemData(Drive1->currentIndex()).toString(), path);
  return true;
}

// A single click moves the current entry without opening it, so this may be a subfolder of
// openFolder_.
QString FormRep1::HighlightedFolder() const {
  const QTreeWidgetItem* item = Dir1->currentItem();
  return QDir::toNativeSeparators(item != nullptr ? item->data(0, PathRole).toString() : openFolder_);
}

void FormRep1::SetChoiceEnabled(bool enabled) { OKButton->setEnabled(enabled); }

void FormRep1::Warn(const QString& text) {
  // SetChoiceEnabled disables OK for the length of a run, so the button's state tells whether one
  // is in progress.
  if (OKButton->isEnabled()) {
    QMessageBox::warning(this, ToQString(app::ApplicationTitle), text);
    return;
  }
  // A modal box would hold the run up until it is answered.
  auto* box = new QMessageBox(QMessageBox::Warning, ToQString(app::ApplicationTitle), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

bool FormRep1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == OKButton) {
        OKButton->click();
        return true;
      }
      if (watched == Dir1 && Dir1->currentItem() != nullptr) {
        OpenFolderAt(Dir1->currentItem()->data(0, PathRole).toString());
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FormRep1::showEvent(QShowEvent* event) {
  // Centred over the main window the first time it is shown.
  if (!placed_ && parentWidget() != nullptr) {
    // With the main window's centre at (500, 400) and a dialog of 300 by 200, whose own centre is
    // (149, 99), the dialog goes to (351, 301).
    move(parentWidget()->geometry().center() - rect().center());
    placed_ = true;
  }
  QWidget::showEvent(event);
}

void FormRep1::Choose() {
  // Hiding, unlike closing, keeps the dialog alive, so its list can still be read for the signal
  // and is there unchanged next time.
  hide();
  emit folderChosen(HighlightedFolder());
}

}  // namespace norwelt::ui
