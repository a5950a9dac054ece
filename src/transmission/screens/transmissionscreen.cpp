// The transmission screen. Its rules (listing, refusals, receipt checks, the hand-over) are in
// the core; the screen lists, enables and hands the chosen lines over.
#include "transmission/screens/transmissionscreen.h"

#include "base/messages.h"
#include "base/sharedvalues.h"
#include "reports/engine.h"
#include "ui/preview.h"
#include "ui/qtinteraction.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace paveno::transmission {

namespace {

const QString kTextoUnidade = QStringLiteral(
    "Selecione a unidade de onde será feita a transmissão. Se disco flexível, coloque o disquete com a declaração "
    "na respectiva unidade. ");
const QString kTextoTransmitir =
    QStringLiteral("Selecione a declaração que será transmitida. Clique no botão Transmitir.");
const QString kTextoUnidadeRecibo = QStringLiteral(
    "Selecione a unidade onde está a declaração transmitida. Se disco flexível, coloque o disquete com a "
    "declaração na respectiva unidade. ");
const QString kTextoImprimir =
    QStringLiteral("Selecione a declaração cujo recibo de entrega será impresso. Clique no botão Imprime.");

// The order must match the header labels and the widths array in the constructor, since all three
// are indexed by these values.
enum Column {
  ColStatus,
  ColCrea,
  ColInscricao,
  ColPrefixo,
  ColArquivo,
  ColEstab,
  ColVinc,
  ColRetif,
  ColRazao,
  ColNome
};

}  // namespace

// Icons are drawn in code at 16×16 on a transparent background, and each call paints a fresh
// pixmap; the same pictures serve the list rows and the legend.
QPixmap TfmTransmite::picture(Picture which) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (which) {
    case Picture::Gravada:  // a diskette: written, waiting for its transmission
      p.setBrush(QColor(40, 90, 170));
      p.setPen(Qt::NoPen);
      p.drawRect(2, 2, 12, 12);
      p.setBrush(Qt::white);
      p.drawRect(5, 2, 6, 4);
      break;
    case Picture::Transmitida: {  // a tick: the receipt is beside the file
      p.setBrush(QColor(30, 140, 60));
      p.setPen(Qt::NoPen);
      p.drawEllipse(1, 1, 14, 14);
      QPen pen(Qt::white, 2);
      p.setPen(pen);
      p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 5)}));
      break;
    }
    case Picture::Retificadora: {
      p.setBrush(QColor(220, 120, 20));
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(1, 1, 14, 14, 3, 3);
      p.setPen(Qt::white);
      QFont f = p.font();
      f.setBold(true);
      f.setPixelSize(11);
      p.setFont(f);
      p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("R"));
      break;
    }
  }
  return pixmap;
}

TfmTransmite::TfmTransmite(TransmissionServices services, ScreenMode mode, QWidget* parent)
    : QDialog(parent), s_(std::move(services)), mode_(mode) {
  setObjectName(QStringLiteral("fmTransmite"));
  setWindowTitle(mode == ScreenMode::Transmit ? QStringLiteral("Transmissão via Internet")
                                              : QStringLiteral("Imprimir Protocolo de Transmissão"));
  // When no ui is supplied, the QtInteraction is parented to this dialog and destroyed with it; a
  // supplied one is left to its owner.
  ui_ = s_.ui ? s_.ui : new app::QtInteraction(this);
  // Each service left empty gets the real implementation, so callers supply only what they
  // replace.
  if (!s_.medium) s_.medium = [](QChar unit) { return platform::mediumFor(unit); };
  if (!s_.run) s_.run = runAndWait;
  if (!s_.showReport) {
    s_.showReport = [](QWidget* owner, std::unique_ptr<reports::Report> r) {
      reports::ShowOptions options;
      options.noPrinterWarning = reports::kSemImpressorasCurto;  // the receipt's own words
      reports::showReport(owner, std::move(r), reports::ReportDestination::Preview, options);
    };
  }

  auto* layout = new QVBoxLayout(this);
  instruction_ = new QLabel(mode_ == ScreenMode::Transmit ? kTextoUnidade : kTextoUnidadeRecibo, this);
  instruction_->setObjectName(QStringLiteral("lbInstrucao"));
  instruction_->setWordWrap(true);
  // Room for the longest instruction, so the unit buttons below stay put when it changes.
  instruction_->setMinimumHeight(3 * instruction_->fontMetrics().lineSpacing());
  instruction_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(instruction_);

  auto* units = new QHBoxLayout;
  units->addWidget(new QLabel(QStringLiteral("Unidade:"), this));
  // The drive letters are taken by "Consultar &Arquivo" and "&Cancelar": the kind of drive gives
  // the accelerators.
  unitA_ = new QPushButton(QStringLiteral("A: (&disquete)"), this);
  unitA_->setObjectName(QStringLiteral("BtA"));
  unitC_ = new QPushButton(QStringLiteral("C: (disco &rígido)"), this);
  unitC_->setObjectName(QStringLiteral("BtC"));
  for (QPushButton* b : {unitA_, unitC_}) {
    // With autoDefault off, Enter does not trigger a unit button; it reaches the mode's default
    // button instead.
    b->setAutoDefault(false);
    units->addWidget(b);
  }
  units->addStretch();
  layout->addLayout(units);
  connect(unitA_, &QPushButton::clicked, this, [this] { listUnit(QLatin1Char('A')); });
  connect(unitC_, &QPushButton::clicked, this, [this] { listUnit(QLatin1Char('C')); });

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("lvDeclaracoes"));
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  // Several rows may be chosen, and each command handles the selected rows one after another.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setHeaderLabels({QString(), QStringLiteral("Nº CREA"), QStringLiteral("CNPJ/CEI do 1º Estabelecimento"),
                          QStringLiteral("Prefixo"), QStringLiteral("Nº Sequencial do Arquivo"),
                          QStringLiteral("Estabelecimentos"), QStringLiteral("Vínculos"), QString(),
                          QStringLiteral("Razão Social"), QStringLiteral("Arquivo")});
  // The narrow columns cut their titles; the whole title shows on hovering.
  for (int c = 0; c < list_->columnCount(); ++c) list_->headerItem()->setToolTip(c, list_->headerItem()->text(c));
  list_->headerItem()->setToolTip(ColStatus, QStringLiteral("Gravada / Transmitida"));
  list_->headerItem()->setToolTip(ColRetif, QStringLiteral("Retificadora"));
  // One width per column; the status column gets 8 more pixels for its icon, so 18 becomes 26.
  const int widths[] = {18, 100, 130, 45, 70, 70, 70, 18, 300, 130};
  for (int c = 0; c < int(std::size(widths)); ++c) list_->setColumnWidth(c, widths[c] + (c == ColStatus ? 8 : 0));
  list_->header()->setStretchLastSection(true);
  layout->addWidget(list_, 1);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &TfmTransmite::updateButtons);

  auto* legend = new QHBoxLayout;
  const std::pair<Picture, QString> legends[] = {{Picture::Gravada, QStringLiteral("Gravada")},
                                                 {Picture::Transmitida, QStringLiteral("Transmitida")},
                                                 {Picture::Retificadora, QStringLiteral("Retificadora")}};
  for (const auto& [which, text] : legends) {
    auto* icon = new QLabel(this);
    icon->setPixmap(picture(which));
    legend->addWidget(icon);
    legend->addWidget(new QLabel(text, this));
    legend->addSpacing(16);
  }
  legend->addStretch();
  layout->addLayout(legend);

  auto* statusLine = new QHBoxLayout;
  status_ = new QLabel(QStringLiteral("Verificando arquivo ..."), this);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 0);  // the consultation reports its own progress; this one only says it is busy
  statusLine->addWidget(status_);
  statusLine->addWidget(bar_, 1);
  status_->hide();
  bar_->hide();
  layout->addLayout(statusLine);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  transmit_ = new QPushButton(QStringLiteral("&Transmitir"), this);
  transmit_->setObjectName(QStringLiteral("BtTransmitir"));
  print_ = new QPushButton(QStringLiteral("&Imprime"), this);
  print_->setObjectName(QStringLiteral("BtImprime"));
  consult_ = new QPushButton(QStringLiteral("Consultar &Arquivo"), this);
  consult_->setObjectName(QStringLiteral("BtConsultar"));
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancel_->setObjectName(QStringLiteral("BtCancelar"));
  for (QPushButton* b : {transmit_, print_, consult_, cancel_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  (mode_ == ScreenMode::Transmit ? transmit_ : print_)->setDefault(true);
  // One screen, two uses: printing a receipt never offers to transmit, nor the reverse.
  transmit_->setVisible(mode_ == ScreenMode::Transmit);
  print_->setVisible(mode_ == ScreenMode::PrintReceipt);
  // The consult button exists only when a consultation was supplied.
  consult_->setVisible(bool(s_.consult));
  layout->addLayout(buttons);
  connect(transmit_, &QPushButton::clicked, this, &TfmTransmite::transmitSelected);
  connect(print_, &QPushButton::clicked, this, &TfmTransmite::printSelected);
  connect(consult_, &QPushButton::clicked, this, &TfmTransmite::consultSelected);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  resize(800, 480);
  updateButtons();
}

TfmTransmite::~TfmTransmite() = default;

QPushButton* TfmTransmite::unitButton(QChar unit) const { return unit == QLatin1Char('A') ? unitA_ : unitC_; }

// unit_ is remembered so that transmitSelected can list the same unit again after a hand-over.
void TfmTransmite::listUnit(QChar unit) {
  unit_ = unit;
  const std::unique_ptr<platform::Medium> medium = s_.medium(unit);
  // The unitEmpty flag is not used: the core has already shown its warnings, and an empty list is
  // enough for the screen.
  rows_ = transmission::listUnit(*medium, s_.anoBase, *ui_).declarations;
  fill();
  // With nothing listed there is no declaration to choose: the unit is still what to choose.
  if (rows_.isEmpty()) {
    instruction_->setText(mode_ == ScreenMode::Transmit ? kTextoUnidade : kTextoUnidadeRecibo);
  } else {
    instruction_->setText(mode_ == ScreenMode::Transmit ? kTextoTransmitir : kTextoImprimir);
  }
}

// Items are added in rows_ order and the list is never sorted, so item i stays rows_[i], which
// selectedRows relies on; clearing also drops the selection.
void TfmTransmite::fill() {
  list_->clear();
  for (const ListedDeclaration& d : rows_) {
    auto* item = new QTreeWidgetItem(list_);
    item->setIcon(ColStatus, picture(d.transmitida ? Picture::Transmitida : Picture::Gravada));
    item->setToolTip(ColStatus, d.transmitida ? QStringLiteral("Transmitida") : QStringLiteral("Gravada"));
    item->setText(ColCrea, d.codigoRecibo);
    item->setText(ColInscricao, d.inscricao);
    item->setText(ColPrefixo, d.prefixo);
    item->setText(ColArquivo, d.numeroArquivo);
    item->setText(ColEstab, d.estabelecimentos);
    item->setText(ColVinc, d.vinculos);
    for (int c : {ColEstab, ColVinc}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Only rectifications get an icon; other rows leave the column blank.
    if (d.retificadora) {
      item->setIcon(ColRetif, picture(Picture::Retificadora));
      item->setToolTip(ColRetif, QStringLiteral("Retificadora"));
    }
    item->setText(ColRazao, d.razaoSocial);
    // A renamed copy and its original hold the same declaration: the file name tells them apart.
    item->setText(ColNome, QFileInfo(d.path).fileName());
    item->setToolTip(ColNome, d.path);
  }
  updateButtons();
}

// While busy_ is set, every button is disabled, whatever the selection; the unit buttons depend
// only on busy_.
void TfmTransmite::updateButtons() {
  const bool selected = !busy_ && !list_->selectedItems().isEmpty();
  for (QPushButton* b : {transmit_, print_, consult_}) b->setEnabled(selected);
  unitA_->setEnabled(!busy_);
  unitC_->setEnabled(!busy_);
}

// The index guard keeps a stale item from reading past rows_.
QList<ListedDeclaration> TfmTransmite::selectedRows() const {
  QList<ListedDeclaration> chosen;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    if (list_->topLevelItem(i)->isSelected() && i < rows_.size()) chosen << rows_[i];
  }
  return chosen;
}

// busy_ is kept through the run, so any updateButtons call during the event loop leaves the
// buttons disabled.
void TfmTransmite::transmitSelected() {
  // The window stays responsive to the system while the program runs, but takes no input.
  const ProgramRunner runDisabled = [this](const QString& program, QString* error) {
    busy_ = true;
    setEnabled(false);
    const bool ran = s_.run(program, error);
    setEnabled(true);
    busy_ = false;
    return ran;
  };
  // The loop works on a copy returned by selectedRows, so when listUnit refills rows_ after one
  // hand-over, the remaining chosen declarations are still handed over.
  for (const ListedDeclaration& d : selectedRows()) {
    if (!mayTransmit(d, s_.anoBase, *ui_)) continue;
    // Listing the unit again after a successful run picks up the receipt the program may have
    // left, so the row shows as transmitted.
    if (handOver(d.path, s_.paths, s_.anoBase, *ui_, runDisabled) == HandOverResult::Ran) listUnit(unit_);
  }
  updateButtons();
}

void TfmTransmite::printSelected() {
  // A single empty catalogue is shared by every print, since the receipt report needs none.
  static const app::MessageCatalogue noMessages;  // the receipt prints no catalogue text
  for (const ListedDeclaration& d : selectedRows()) {
    const auto parameters = receiptToPrint(d, s_.anoBase, *ui_);
    if (!parameters) continue;
    // A default-constructed QSqlDatabase has no connection; the receipt report takes everything
    // from the parameters.
    reports::ReportEngine engine(QSqlDatabase(), noMessages);
    // Each selected declaration produces its own report, shown one after another.
    s_.showReport(this, engine.run(reports::kTransmissao, *parameters));
  }
}

void TfmTransmite::consultSelected() {
  for (const ListedDeclaration& d : selectedRows()) {
    // busy_ and updateButtons disable the commands before the consultation runs, and the
    // indeterminate bar shows that the screen is occupied.
    busy_ = true;
    updateButtons();
    status_->show();
    bar_->show();
    s_.consult(this, d.path, d.codigoRecibo);
    status_->hide();
    bar_->hide();
    // busy_ is cleared after each file, but the buttons are re-enabled only once, after the last
    // consultation.
    busy_ = false;
  }
  updateButtons();
}

}  // namespace paveno::transmission
