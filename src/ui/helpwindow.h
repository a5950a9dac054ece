// The help: HTML pages under help/, one anchor per help-context number, shown in a window.
#pragma once

#include <QDialog>
#include <QHash>
#include <QUrl>

class QTextBrowser;

namespace paveno::app {

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit HelpWindow(const QString& helpDir, QWidget* parent = nullptr);
  // The page and anchor of a context number; the contents page for an unknown number.
  QUrl topicUrl(int context) const;
  QUrl contentsUrl() const;
  void open(const QUrl& url);
  QTextBrowser* browser() const { return browser_; }

  // Modal, so that it answers while another modal screen is open.
  static void showContents(QWidget* parent = nullptr);
  static void showTopic(int context, QWidget* parent = nullptr);
  static QString defaultHelpDir();

 private:
  QString helpDir_;
  QHash<int, QString> topics_;  // context -> "page.html#ctx-N"
  QTextBrowser* browser_;
};

// Answers F1 anywhere: the topic of the focused control (property "helpContext"), or of the
// highlighted menu entry, otherwise the contents.
class HelpKeyFilter : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
  static int contextOf(QObject* object);
};

// While it lives, a window shown that names no help topic of its own is helped by `topic`: the
// screens a menu command opens (a wizard, the dialogs it opens) answer F1 with the command's
// topic where none of their boxes names one, instead of the contents.
class CommandTopic : public QObject {
 public:
  explicit CommandTopic(int topic);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int topic_;
};

}  // namespace paveno::app
