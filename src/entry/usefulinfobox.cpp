/*
 * A read-only note on digital certificates, with a "do not show again" box backed by the
 * responsible row's InDicas flag. Unless the caller asks for Ok at once, Ok starts disabled and a
 * one-second timer counts remaining_ down. Until Ok is enabled, both accept and reject do nothing,
 * so the box cannot be closed before the countdown ends. Only accept writes the flag.
 */
#include "entry/usefulinfobox.h"

#include "store/declarations.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace paveno::entry {

QStringList UsefulInfoBox::textLines() {
  return {QString(60, QLatin1Char(' ')),
          QString(),
          QStringLiteral("Para a transmissão da declaração da VETU é facultada a utilização de certificado digital "),
          QStringLiteral("válido, que poderá ser o certificado digital  da pessoa jurídica, emitido em nome do "),
          QStringLiteral("estabelecimento, ou o certificado digital do responsável pela entrega da declaração,"),
          QStringLiteral("sendo que este pode ser um CPF ou um CNPJ."),
          QString(),
          QStringLiteral("A utilização da certificação digital na declaração da VETU tem o objetivo de garantir a "),
          QStringLiteral("segurança, a privacidade e a autenticidade das informações requeridas, bem como a "),
          QStringLiteral("garantia de que as informações foram declaradas pelo titular do certificado digital."),
          QString(),
          QStringLiteral("Caso o estabelecimento ou o responsável pela declaração possua um certificado digital, "),
          QStringLiteral("favor transmitir sua VETU utilizando esse mecanismo de segurança."),
          QString()};
}

UsefulInfoBox::UsefulInfoBox(QSqlDatabase db, bool okEnabledAtOnce, QWidget* parent)
    : QDialog(parent), db_(std::move(db)) {
  setWindowTitle(QStringLiteral("Paveno - Informações úteis"));
  setMinimumSize(560, 360);
  auto* heading = new QLabel(QStringLiteral("CERTIFICAÇÃO DIGITAL"), this);
  QFont f = heading->font();
  f.setBold(true);
  heading->setFont(f);
  heading->setAlignment(Qt::AlignCenter);
  auto* text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  text->setPlainText(textLines().join(QLatin1Char('\n')));
  text->setFocusPolicy(Qt::NoFocus);
  dontShow_ = new QCheckBox(QStringLiteral("Não mostrar este quadro novamente"), this);
  // Starts from the stored flag, so the box shows the earlier choice.
  dontShow_->setChecked(store::responsibleFlag(db_, store::resp::InDicas));
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  // When Ok is enabled at once, no timer starts and remaining_ stays at its initial 6, so
  // secondsLeft then reports 6.
  ok_->setEnabled(okEnabledAtOnce);
  connect(ok_, &QPushButton::clicked, this, &UsefulInfoBox::accept);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(dontShow_);
  bottom->addStretch();
  bottom->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(text, 1);
  layout->addLayout(bottom);
  // Focus goes to the check box because Ok may still be disabled; tick moves it to Ok once Ok is
  // enabled.
  dontShow_->setFocus();

  if (!okEnabledAtOnce) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &UsefulInfoBox::tick);
    timer_.start();
  }
}

// Decrements before testing. From 6, the first five ticks leave 5 down to 1 and return; the sixth
// reaches 0, stops the timer and enables Ok, about six seconds after opening. Being public, tick
// can also be called directly to advance the countdown.
void UsefulInfoBox::tick() {
  if (--remaining_ > 0) return;
  timer_.stop();
  ok_->setEnabled(true);
  ok_->setFocus();
}

void UsefulInfoBox::accept() {
  // Esc and the close button must not skip the countdown: only Ok saves and closes.
  if (!ok_->isEnabled()) return;
  store::setResponsibleFlag(db_, store::resp::InDicas, dontShow_->isChecked());
  QDialog::accept();
}

}  // namespace paveno::entry

namespace paveno::entry {

void UsefulInfoBox::reject() {
  // Until the countdown ends the box cannot be dismissed; afterwards Esc closes it unsaved.
  if (ok_->isEnabled()) QDialog::reject();
}

}  // namespace paveno::entry
