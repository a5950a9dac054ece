// The about box and its hidden credits.
#include "app/screens/aboutbox.h"

#include "base/sharedvalues.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace paveno::app {

namespace {

const QString kNome = QStringLiteral("PAVENO");
const QString kDesenvolvedor = QStringLiteral("Desenvolvido por Miretos Sistemas");

// Draws the picture in code: a filled pixmap with the text centred and wrapped in bold white
// 14-point type.
QPixmap paintedPicture(const QSize& size, const QColor& background, const QString& text) {
  QPixmap pixmap(size);
  pixmap.fill(background);
  QPainter p(&pixmap);
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setBold(true);
  font.setPointSize(14);
  p.setFont(font);
  p.drawText(pixmap.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
  return pixmap;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(geometry);
  return l;
}

}  // namespace

// Widgets sit at fixed pixel positions in a fixed-size dialog. The version is kept for the credits
// line, and the timer is created stopped, so the credits scroll only once startCredits has run.
AboutBox::AboutBox(const SharedValues& values, QWidget* parent) : QDialog(parent), version_(values.versao) {
  setWindowTitle(QStringLiteral("Sobre o PAVENO"));
  setFixedSize(460, 360);

  auto* panel = label(this, QStringLiteral("Programa de Declaração da VETU"), QRect(8, 8, 444, 72));
  panel->setObjectName(QStringLiteral("paTitulo"));
  panel->setAlignment(Qt::AlignCenter);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QFont big = panel->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  panel->setFont(big);

  picture_ = label(this, QString(), QRect(16, 96, 161, 161));
  picture_->setPixmap(paintedPicture(QSize(161, 161), QColor(0, 128, 128), kNome));

  constexpr int x = 196;
  constexpr int w = 252;
  label(this, QStringLiteral("Versão ") + values.versao, QRect(x, 100, w, 20));
  label(this, QStringLiteral("Distribuição Gratuita"), QRect(x, 124, w, 20));
  label(this, QStringLiteral("Internet:"), QRect(x, 148, 60, 20));
  site_ = label(this, QStringLiteral("<a href=\"%1\">%1</a>").arg(kEnderecoSite), QRect(x + 60, 148, w - 60, 20));
  site_->setTextFormat(Qt::RichText);
  site_->setOpenExternalLinks(true);  // the system's default handler
  label(this, kDesenvolvedor, QRect(x, 172, w, 20));
  // The build date shown is the modification time of the executable file, not a date compiled into
  // it.
  const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
  build_ = label(this, QStringLiteral("Build ") + built.toString(QStringLiteral("dd/MM/yyyy")), QRect(x, 196, w, 20));
  // The environment label carries text only in the development environment and stays empty
  // otherwise.
  environment_ = label(this, values.ambiente == kAmbienteDesenvolvimento ? kAmbienteDesenvolvimento : QString(),
                       QRect(x, 220, w, 20));

  credits_ = label(this, QString(), QRect(8, 312, 330, 20));
  credits_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  credits_->setVisible(false);

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setGeometry(360, 310, 88, 28);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  timer_ = new QTimer(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, &AboutBox::scrollCredits);
}

bool AboutBox::creditsRunning() const { return timer_->isActive(); }

void AboutBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Letters never reach QDialog: with Ctrl held they feed the hidden sequence, and without it they
  // reset the count. Other keys go to QDialog, so Enter and Escape still work.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    if (event->modifiers() & Qt::ControlModifier) {
      typed(QChar(key));
    } else {
      typedLetters_ = 0;
    }
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AboutBox::typed(QChar letter) {
  // typedLetters_ indexes the next expected letter of kNome, so pressing Ctrl with P, A, V, E, N,
  // O in turn starts the credits and resets the count.
  if (letter == kNome[typedLetters_]) {
    if (++typedLetters_ == kNome.size()) {
      typedLetters_ = 0;
      startCredits();
    }
  } else {
    // A wrong letter starts again; a 'P' is already the start of the name.
    typedLetters_ = letter == kNome[0] ? 1 : 0;
  }
}

void AboutBox::startCredits() {
  // The picture grows to 209 pixels tall, ending just above the credits line at y 312, and is
  // redrawn with the team text.
  picture_->setGeometry(16, 96, 161, 209);
  picture_->setPixmap(paintedPicture(QSize(161, 209), QColor(0, 96, 96), QStringLiteral("Equipe\nPAVENO")));
  // The 63 leading blanks put a gap before the message, which then moves left one character per
  // tick.
  creditsText_ = QString(63, u' ') + QStringLiteral("PAVENO - Gerador de Declaração VETU - Versão ") + version_ +
                 QStringLiteral(" - ") + kDesenvolvedor + u'.';
  credits_->setText(creditsText_);
  credits_->setVisible(true);
  timer_->start();
}

void AboutBox::scrollCredits() {
  if (creditsText_.isEmpty()) return;
  // Every 100 ms the first character moves to the end, so the line scrolls left and wraps around
  // without end. The empty check is there because front() needs a non-empty string.
  creditsText_ = creditsText_.mid(1) + creditsText_.front();
  credits_->setText(creditsText_);
}

}  // namespace paveno::app
