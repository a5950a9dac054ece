/*
 * Shows HTML help pages from a help directory in a modal dialog, using contexts.csv (read once per
 * window) to map help-context numbers to a page and anchor. showContents and showTopic each build
 * a fresh window, point its browser at a URL and run it with exec(). HelpKeyFilter catches F1 and
 * takes the context from the highlighted menu entry, or else from the nearest positive
 * "helpContext" property on the focused widget or its parents. While a CommandTopic filter is
 * installed on the application, it stamps its topic onto newly shown windows that have none, so
 * contextOf finds it there.
 */
#include "ui/helpwindow.h"

#include "platform/paths.h"
#include "store/csv.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace paveno::app {

HelpWindow::HelpWindow(const QString& helpDir, QWidget* parent)
    : QDialog(parent), helpDir_(helpDir), browser_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Ajuda do PAVENO"));
  setMinimumSize(640, 480);
  browser_->setOpenExternalLinks(true);
  browser_->setSearchPaths({helpDir_});
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fechar"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(buttons);

  // Each row after the header is context, page, anchor: "12,cadastro.html,ctx-12" stores 12 ->
  // "cadastro.html#ctx-12". Short rows and non-numeric contexts are skipped, and a later duplicate
  // replaces an earlier one. A missing file leaves topics_ empty, so every topic falls back to the
  // contents page.
  QFile index(QDir(helpDir_).filePath(QStringLiteral("contexts.csv")));
  if (index.open(QIODevice::ReadOnly)) {
    store::CsvReader reader(&index);
    reader.next();  // header
    while (auto row = reader.next()) {
      if (row->size() < 3) continue;
      bool ok = false;
      const int context = row->at(0).toInt(&ok);
      if (ok) topics_.insert(context, row->at(1) + QLatin1Char('#') + row->at(2));
    }
  }
}

QUrl HelpWindow::contentsUrl() const {
  return QUrl::fromLocalFile(QDir(helpDir_).filePath(QStringLiteral("index.html")));
}

QUrl HelpWindow::topicUrl(int context) const {
  const auto it = topics_.constFind(context);
  if (it == topics_.constEnd()) return contentsUrl();
  // The page is the text before the first '#', and the fragment is everything after it.
  QUrl url = QUrl::fromLocalFile(QDir(helpDir_).filePath(it->section(QLatin1Char('#'), 0, 0)));
  url.setFragment(it->section(QLatin1Char('#'), 1));
  return url;
}

void HelpWindow::open(const QUrl& url) { browser_->setSource(url); }

QString HelpWindow::defaultHelpDir() { return platform::helpDir(); }

void HelpWindow::showContents(QWidget* parent) {
  HelpWindow w(defaultHelpDir(), parent);
  w.open(w.contentsUrl());
  w.exec();
}

void HelpWindow::showTopic(int context, QWidget* parent) {
  HelpWindow w(defaultHelpDir(), parent);
  w.open(w.topicUrl(context));
  w.exec();
}

int HelpKeyFilter::contextOf(QObject* object) {
  // Walks from object up through its parents, and the first positive value wins. A null object, or
  // a chain with no such property, gives 0, meaning no topic.
  for (QObject* o = object; o; o = o->parent()) {
    const QVariant v = o->property("helpContext");
    if (v.isValid() && v.toInt() > 0) return v.toInt();
  }
  return 0;
}

CommandTopic::CommandTopic(int topic) : topic_(topic) {
  // A topic of zero or less installs nothing, so no window gets stamped.
  if (topic_ > 0) QApplication::instance()->installEventFilter(this);
}

bool CommandTopic::eventFilter(QObject* watched, QEvent* event) {
  // Only top-level windows are stamped, at their first showing, and only when they carry no
  // property yet. A window's own topic therefore always beats the command's.
  if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
      !watched->property("helpContext").isValid()) {
    watched->setProperty("helpContext", topic_);
  }
  return QObject::eventFilter(watched, event);
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) {
    return QObject::eventFilter(watched, event);
  }
  // The highlighted menu entry is checked before the focus widget, so F1 inside an open menu helps
  // with that entry.
  if (auto* menu = qobject_cast<QMenu*>(watched)) {
    if (QAction* a = menu->activeAction()) {
      const int context = a->property("helpContext").toInt();
      if (context > 0) {
        HelpWindow::showTopic(context, menu->window());
        return true;
      }
    }
  }
  // Non-widget objects let the key pass on unhandled.
  if (!watched->isWidgetType()) return false;
  const int context = contextOf(QApplication::focusWidget());
  if (context > 0) {
    HelpWindow::showTopic(context, QApplication::activeWindow());
    return true;
  }
  return false;  // the window's own F1 (the help menu entry) shows the contents
}

}  // namespace paveno::app
