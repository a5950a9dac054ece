// "Sobre o PAVENO": version, distribution, the public site, the build date, and the credits
// that holding Ctrl and typing the program's name brings up.
#pragma once

#include "base/sharedvalues.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;

namespace paveno::app {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  // The version and environment shown are the run's `values`.
  explicit AboutBox(const SharedValues& values, QWidget* parent = nullptr);

  QLabel* picture() const { return picture_; }
  QLabel* creditsLine() const { return credits_; }
  QLabel* siteLink() const { return site_; }
  QLabel* buildLine() const { return build_; }
  QLabel* environmentLine() const { return environment_; }
  bool creditsRunning() const;
  const QString& creditsText() const { return creditsText_; }

  // The credits move one character to the left: the first character goes to the end.
  void scrollCredits();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString version_;  // for the credits
  void typed(QChar letter);
  void startCredits();

  QLabel* picture_ = nullptr;
  QLabel* credits_ = nullptr;
  QLabel* site_ = nullptr;
  QLabel* build_ = nullptr;
  QLabel* environment_ = nullptr;
  QTimer* timer_ = nullptr;
  QString creditsText_;
  int typedLetters_ = 0;  // letters of the name typed so far with Ctrl held
};

}  // namespace paveno::app
