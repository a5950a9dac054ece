// The re-index screen: its texts, the progress positions and the closing messages; the work
// itself is reindexAll() of the upkeep.
#include "app/screens/reindexscreen.h"

#include "app/upkeep.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace paveno::app {

namespace {

// Design size for an 800 x 600 screen, which sizeFor scales from.
constexpr int kDesignWidth = 630;
constexpr int kDesignHeight = 350;

// Passes the messages on and moves the screen's bar, letting it repaint between tables.
class ScreenInteraction : public RelayInteraction {
 public:
  ScreenInteraction(Interaction& ui, QProgressBar* bar) : RelayInteraction(ui), bar_(bar) {}
  void progress(qint64 position, qint64 total) override {
    // Positions past total are clamped; the bar keeps the kReindexMaximum range set at
    // construction.
    bar_->setValue(int(std::min(position, total)));
    // User input stays queued, so clicks during the work are not acted on while the bar repaints.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  // The work cannot be cancelled from this screen.
  bool cancelPressed() override { return false; }

 private:
  QProgressBar* bar_;
};

}  // namespace

ReindexScreen::ReindexScreen(QString dataDir, Interaction& ui, QWidget* parent)
    : QDialog(parent), dataDir_(std::move(dataDir)), ui_(ui) {
  setWindowTitle(QStringLiteral("Indexar Arquivos"));
  auto* layout = new QVBoxLayout(this);
  const char* const lines[] = {
      "Esta opção deve ser utilizada quando ocorrer interrupções não previstas (queda de",
      "força...) que possam comprometer o acesso dos dados pela opção do sistema.",
      "Essa opção poderá não ser bem sucedida caso existam arquivos corrompidos, neste",
      "caso proceda a restauração de cópia de segurança.",
      "",
      "Clique no botão <Iniciar> para recriar os índices através dos arquivos de dados da",
      "base do sistema.",
  };
  QStringList text;
  for (const char* line : lines) text << QString::fromUtf8(line);
  auto* explanation = new QLabel(text.join(u'\n'), this);
  explanation->setObjectName(QStringLiteral("lbTexto"));
  explanation->setTextFormat(Qt::PlainText);
  layout->addWidget(explanation);
  layout->addStretch(1);

  working_ = new QLabel(QStringLiteral("Indexando arquivos ..."), this);
  working_->setVisible(false);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, kReindexMaximum);
  bar_->setValue(0);
  bar_->setVisible(false);
  layout->addWidget(working_);
  layout->addWidget(bar_);

  auto* buttons = new QHBoxLayout;
  start_ = new QPushButton(QStringLiteral("&Iniciar"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  buttons->addStretch(1);
  buttons->addWidget(start_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(start_, &QPushButton::clicked, this, &ReindexScreen::run);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  const QScreen* screen = QGuiApplication::primaryScreen();
  resize(sizeFor(screen ? screen->size() : QSize(800, 600)));
}

QSize ReindexScreen::sizeFor(const QSize& screen) {
  // Example: any width above 1024 gives 840 x 466 (630*1024/768 and 350*1024/768, integer
  // division).
  if (screen.width() > 1024) return QSize(kDesignWidth * 1024 / 768, kDesignHeight * 1024 / 768);
  if (screen.width() == 800) return QSize(kDesignWidth, kDesignHeight);
  // Other widths scale by width/800 and height/600: 1024 x 768 gives 806 x 448, and 640 x 480
  // gives 504 x 280.
  return QSize(screen.width() * kDesignWidth / 800, screen.height() * kDesignHeight / 600);
}

void ReindexScreen::run() {
  // Both buttons stay disabled from here on, since the dialog closes at the end of this method.
  start_->setEnabled(false);
  cancel_->setEnabled(false);
  working_->setVisible(true);
  bar_->setValue(0);
  bar_->setVisible(true);
  ScreenInteraction screenUi(ui_, bar_);
  // Runs synchronously; the bar moves only through screenUi's progress calls.
  const bool ok = reindexAll(dataDir_, screenUi);
  working_->setVisible(false);
  bar_->setVisible(false);
  // Both outcomes are shown as a warning; success then accepts the dialog and failure rejects it.
  ui_.show(DialogKind::Warning, ok ? kIndexadosComSucesso : reindexFailureText());
  if (ok) {
    accept();
  } else {
    reject();
  }
}

}  // namespace paveno::app
