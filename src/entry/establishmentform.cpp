/*
 * Builds the establishment dialog widget by widget, loads one establishment row into it, judges
 * each box as it is left and writes the row back on "&Ok" or "&Vínculos". The constructor builds
 * the widgets and connects the enter and exit handlers; load waits for the first show, fills emp_
 * from the database and then the boxes from emp_. Radio choices go into emp_ the moment they are
 * made, while text boxes reach it only when writeRow copies them, after save has run every check
 * in a fixed order. Each check hands a result code to require or refuse together with the widget
 * to focus. cancel may delete a new row, and done clears the in-use marker that load set.
 */
#include "entry/establishmentform.h"

#include "app/format.h"
#include "app/sharedvalues.h"
#include "app/upkeep.h"
#include "declaration/criticavetu.h"
#include "declaration/currentestablishment.h"
#include "declaration/establishmentvalues.h"
#include "entry/smallboxes.h"
#include "validation/address.h"
#include "validation/checkdigits.h"
#include "validation/establishment.h"
#include "validation/helpers.h"
#include "validation/identifiers.h"
#include "validation/sharedcodes.h"
#include "validation/unionentities.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace paveno::entry {

using namespace paveno::validation;

namespace {

// The masks mark each digit position with '9'. showDigits counts these, so a value is masked only
// when it has exactly that many digits, for example eight for kCepMask.
const QString kCnpjMask = QStringLiteral("99.999.999/9999-99");
const QString kCeiMask = QStringLiteral("99999.99999-99");
const QString kCepMask = QStringLiteral("99999-999");
const QString kMunicipioMask = QStringLiteral("99-99999");
const QString kCnaeMask = QStringLiteral("99.99-9/99");
const QString kDataMask = QStringLiteral("99/99/9999");
// The union CNPJ that checkCnpjEntidade lets through as "sindical" without asking for
// confirmation.
constexpr QStringView kSemRecolhimento = validation::kContaSindicalPublica;

// Percentages in screen order and their fields.
const store::emp::FieldId kPercentFields[6] = {store::emp::PoAdmCozinha,       store::emp::PoServicoProprio, store::emp::PoRefeicaoTransportadora,
                                       store::emp::PoRefeicaoConvenio, store::emp::PoCestaAlimento,  store::emp::PoAlimentacaoConvenio};
// The captions are in the same order as kPercentFields; build lays them out two to a row.
const char* const kPercentCaptions[6] = {"Administração de Cozinhas (%)", "Serviço Próprio (%)",
                                         "Refeições Transportadas (%)",   "Refeição Convênio (%)",
                                         "Cesta de Alimentos (%)",        "Alimentação Convênio (%)"};

// A plain text box limited to `width` characters and tagged with its help context.
QLineEdit* edit(QWidget* parent, int width, int help) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(width);
  e->setProperty("helpContext", help);
  return e;
}

// A digits box of the given width. The auto mask is set only when one is passed, so boxes such as
// the month or the natureza stay bare.
form::MaskedEdit* digits(QWidget* parent, int width, int help, const QString& autoMask = {}) {
  auto* e = new form::MaskedEdit(width, parent);
  e->setProperty("helpContext", help);
  if (!autoMask.isEmpty()) e->setAutoMask(autoMask);
  return e;
}

// A grey box that cannot be edited or focused, so Tab skips it. A help context of 0 leaves the
// property unset.
QLineEdit* readOnly(QWidget* parent, int help) {
  auto* e = new QLineEdit(parent);
  form::setEditable(e, false);
  e->setFocusPolicy(Qt::NoFocus);
  if (help) e->setProperty("helpContext", help);
  return e;
}

// Shows stored digits, through the pattern when complete; an all-zero placeholder shows blank.
void showDigits(form::MaskedEdit* e, const QString& stored, const QString& pattern) {
  const QString v = stored.trimmed();
  // An all-zero stored value shows as an empty box, the same as a value that was never typed.
  e->setDigits(SoZeros(v) ? QString() : v);
  // For example, a seven-digit municipality code matches the seven nines of kMunicipioMask and is
  // shown masked; six digits stay bare.
  if (!pattern.isEmpty() && e->digits().size() == pattern.count(u'9')) e->showMasked(pattern);
}

// Trims the value and passes it to zerosEsquerda with the width. " 12" at width 6 comes back as
// 000012, the padded form that the PAT checks compare against "000000".
QString zerosOr(const QString& v, int width) { return app::zerosEsquerda(v.trimmed(), width); }

}  // namespace

// The dialog-level help text, handed to setHelpInformation in the constructor.
QString EstablishmentForm::helpInformation() {
  return QStringLiteral(
      "Para exibir a Ajuda do Campo, posicione o cursor\r\nno campo desejado e clique no botão Ajuda, ou aperte a "
      "tecla F1.");
}

// The confirmation asked by checkEncerramento when the closure date falls in the following year.
// Both mentions of the year come from app::kAnoSeguinte.
QString EstablishmentForm::closureQuestion() {
  const QString seguinte = QString::number(app::kAnoSeguinte);
  return QStringLiteral("Ao preencher este campo, você estará declarando a VETU, ano-base ") + seguinte +
         QStringLiteral(" antecipada. Esta opção deve ser utilizada somente ") +
         QStringLiteral("quando o estabelecimento está encerrando as atividades no exercício de ") + seguinte +
         QStringLiteral(".") + QStringLiteral("\r\n") + QStringLiteral("Confirma o Encerramento?");
}

// emp_ starts as an empty bd8Emp row and is filled only by load on the first show. build must run
// before connectChecks, because the handlers capture the widgets that build creates.
EstablishmentForm::EstablishmentForm(const EntryServices& services, const store::EstablishmentKey& key, bool isNew,
                                     QWidget* parent)
    : FormDialog(services, parent), key_(key), isNew_(isNew), emp_(store::bd8Emp()) {
  setWindowTitle(QStringLiteral("Paveno - Informações Referentes ao Estabelecimento"));
  setHelpInformation(helpInformation());
  build();
  connectChecks();
}

void EstablishmentForm::build() {
  // Top: identification, declaration type and closure.
  anoBase_ = readOnly(this, 0);
  // A placeholder caption until load calls updateAnoBase.
  anoBase_->setText(QStringLiteral("Ano-Base xxxx"));
  total_ = readOnly(this, 0);
  uso_ = edit(this, 12, 32);
  form::setUpperCase(uso_);
  auto* razaoBox = new QGroupBox(QStringLiteral("Razão Social "), this);
  razao_ = edit(razaoBox, 52, 117);
  form::setUpperCase(razao_);
  (new QVBoxLayout(razaoBox))->addWidget(razao_);

  auto* inscricaoBox = new QGroupBox(QStringLiteral("Inscrição"), this);
  // The inscription type uses "1" for CNPJ and "3" for CEI. load and checkInscricao choose their
  // branches by comparing with "1".
  tipo_ = new form::RadioGroup(QString(), Qt::Horizontal, inscricaoBox);
  tipo_->addOption(QStringLiteral("CNPJ"), QStringLiteral("1"));
  tipo_->addOption(QStringLiteral("CEI"), QStringLiteral("3"));
  tipo_->setProperty("helpContext", 115);
  // The number and prefix are shown, never typed: load fills them from the key and keeps them
  // read-only.
  numero_ = readOnly(inscricaoBox, 28);
  prefixo_ = readOnly(inscricaoBox, 29);
  prefixo_->setMaxLength(2);
  // The linked CEI box holds twelve digits while the row stores fourteen. load drops the first two
  // characters, checkCeiVinculado puts "00" back before judging, and writeRow pads the digits to
  // fourteen.
  cei_ = digits(inscricaoBox, 12, 30);
  ceiLabel_ = new QLabel(QStringLiteral("CEI Vinculado"), inscricaoBox);
  auto* il = new QGridLayout(inscricaoBox);
  il->addWidget(tipo_, 0, 0, 2, 1);
  il->addWidget(new QLabel(QStringLiteral("Número"), inscricaoBox), 0, 1);
  il->addWidget(numero_, 1, 1);
  il->addWidget(new QLabel(QStringLiteral("Prefixo"), inscricaoBox), 0, 2);
  il->addWidget(prefixo_, 1, 2);
  il->addWidget(ceiLabel_, 0, 3);
  il->addWidget(cei_, 1, 3);

  // "0" means with employees and "1" without. writeRow treats "1" as the case that deletes the
  // establishment's links after confirmation.
  tipoDecl_ = new form::RadioGroup(QStringLiteral("Tipo de Declaração"), Qt::Horizontal, this);
  tipoDecl_->addOption(QStringLiteral("Com Empregados"), QStringLiteral("0"));
  tipoDecl_->addOption(QStringLiteral("Sem Empregados"), QStringLiteral("1"));
  tipoDecl_->setProperty("helpContext", 27);
  atividade_ = new form::RadioGroup(QStringLiteral("Exerceu atividade"), Qt::Horizontal, this);
  atividade_->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  atividade_->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  atividade_->setProperty("helpContext", 171);
  auto* encerramentoBox = new QGroupBox(QStringLiteral("Encerramento Atividades"), this);
  encerrou_ = new QCheckBox(QStringLiteral("Encerrou as Atividades"), encerramentoBox);
  encerrou_->setProperty("helpContext", 60);
  // The closure date is eight digits in DDMMAAAA order. checkEncerramento and writeRow read the
  // year as the four digits starting at position 4.
  dataEnc_ = digits(encerramentoBox, 8, 61, kDataMask);
  auto* el = new QGridLayout(encerramentoBox);
  el->addWidget(encerrou_, 0, 0, 2, 1);
  el->addWidget(new QLabel(QStringLiteral("Data de Encerramento\n(DD/MM/AAAA)"), encerramentoBox), 0, 1);
  el->addWidget(dataEnc_, 1, 1);

  pages_ = new QTabWidget(this);

  // Informações Cadastrais.
  auto* cadastrais = new QWidget;
  auto* enderecoBox = new QGroupBox(QStringLiteral("Endereço"), cadastrais);
  logradouro_ = edit(enderecoBox, 40, 35);
  numeroEnd_ = edit(enderecoBox, 6, 36);
  complemento_ = edit(enderecoBox, 21, 37);
  bairro_ = edit(enderecoBox, 19, 38);
  cep_ = digits(enderecoBox, 8, 39, kCepMask);
  auto* enl = new QFormLayout(enderecoBox);
  enl->addRow(QStringLiteral("Logradouro ( rua, avenida, praça, ... )"), logradouro_);
  enl->addRow(QStringLiteral("Número"), numeroEnd_);
  enl->addRow(QStringLiteral("Complemento ( apto, sala... )"), complemento_);
  enl->addRow(QStringLiteral("Bairro/Distrito"), bairro_);
  enl->addRow(QStringLiteral("CEP"), cep_);
  auto* municipioBox = new QGroupBox(QStringLiteral("Município"), cadastrais);
  municipio_ = digits(municipioBox, 7, 42, kMunicipioMask);
  // The lookup buttons never take focus, so Tab goes from a code box straight to the next field.
  pickMun_ = new QToolButton(municipioBox);
  pickMun_->setText(QStringLiteral("..."));
  pickMun_->setToolTip(QStringLiteral("Selecione o Código do Município."));
  pickMun_->setFocusPolicy(Qt::NoFocus);
  nomeMun_ = readOnly(municipioBox, 43);
  uf_ = readOnly(municipioBox, 44);
  auto* mul = new QGridLayout(municipioBox);
  mul->addWidget(new QLabel(QStringLiteral("Código"), municipioBox), 0, 0);
  mul->addWidget(new QLabel(QStringLiteral("Nome"), municipioBox), 0, 2);
  mul->addWidget(new QLabel(QStringLiteral("UF"), municipioBox), 0, 3);
  mul->addWidget(municipio_, 1, 0);
  mul->addWidget(pickMun_, 1, 1);
  mul->addWidget(nomeMun_, 1, 2);
  mul->addWidget(uf_, 1, 3);
  auto* foneBox = new QGroupBox(QStringLiteral("Telefone Estabelecimento "), cadastrais);
  ddd_ = edit(foneBox, 2, 45);
  telefone_ = edit(foneBox, 8, 45);
  auto* fol = new QFormLayout(foneBox);
  fol->addRow(QStringLiteral("DDD"), ddd_);
  fol->addRow(QStringLiteral("Número"), telefone_);
  email_ = edit(cadastrais, 45, 40);
  form::setLowerCase(email_);
  auto* cl = new QVBoxLayout(cadastrais);
  cl->addWidget(enderecoBox);
  cl->addWidget(municipioBox);
  cl->addWidget(foneBox);
  auto* emailRow = new QFormLayout;
  emailRow->addRow(QStringLiteral("E-mail do Estabelecimento"), email_);
  cl->addLayout(emailRow);
  cl->addStretch();
  pages_->addTab(cadastrais, QStringLiteral("Informações Cadastrais"));

  // Informações Econômicas.
  auto* economicas = new QWidget;
  auto* cnaeBox = new QGroupBox(QStringLiteral("Atividade Econômica (CNAE)"), economicas);
  // The CNAE takes seven digits, matching the seven nines of kCnaeMask and the length tested after
  // a lookup.
  cnae_ = digits(cnaeBox, 7, 193, kCnaeMask);
  pickCnae_ = new QToolButton(cnaeBox);
  pickCnae_->setText(QStringLiteral("..."));
  pickCnae_->setToolTip(QStringLiteral("Selecione o Código da Atividade Econômica."));
  pickCnae_->setFocusPolicy(Qt::NoFocus);
  descCnae_ = readOnly(cnaeBox, 46);
  auto* cnl = new QGridLayout(cnaeBox);
  cnl->addWidget(new QLabel(QStringLiteral("Código"), cnaeBox), 0, 0);
  cnl->addWidget(new QLabel(QStringLiteral("Classificação "), cnaeBox), 0, 2);
  cnl->addWidget(cnae_, 1, 0);
  cnl->addWidget(pickCnae_, 1, 1);
  cnl->addWidget(descCnae_, 1, 2);
  auto* dataBaseBox = new QGroupBox(QStringLiteral("Data-Base"), economicas);
  // The month takes two digits. checkMesDataBase pads it to two and judges it together with the
  // declaration type.
  mes_ = digits(dataBaseBox, 2, 54);
  mes_->setToolTip(QStringLiteral("Obrigatório somente para VETU com empregados."));
  auto* dbl = new QFormLayout(dataBaseBox);
  dbl->addRow(new QLabel(QStringLiteral("Informe a Data-Base da maioria dos empregados"), dataBaseBox));
  dbl->addRow(QStringLiteral("Mês"), mes_);
  auto* naturezaBox = new QGroupBox(QStringLiteral("Natureza Jurídica"), economicas);
  // The natureza takes four digits and has no mask; a lookup result is cut to four.
  natureza_ = digits(naturezaBox, 4, 47);
  pickNat_ = new QToolButton(naturezaBox);
  pickNat_->setText(QStringLiteral("..."));
  pickNat_->setToolTip(QStringLiteral("Selecione o Código da Natureza Jurídica."));
  pickNat_->setFocusPolicy(Qt::NoFocus);
  descNat_ = readOnly(naturezaBox, 47);
  auto* nal = new QGridLayout(naturezaBox);
  nal->addWidget(new QLabel(QStringLiteral("Código"), naturezaBox), 0, 0);
  nal->addWidget(new QLabel(QStringLiteral("Descrição"), naturezaBox), 0, 2);
  nal->addWidget(natureza_, 1, 0);
  nal->addWidget(pickNat_, 1, 1);
  nal->addWidget(descNat_, 1, 2);
  auto* proprietariosBox = new QGroupBox(QStringLiteral("Proprietários"), economicas);
  proprietarios_ = digits(proprietariosBox, 2, 53);
  auto* prl = new QFormLayout(proprietariosBox);
  prl->addRow(QStringLiteral("Informe o número de proprietários"), proprietarios_);
  auto* ecl = new QVBoxLayout(economicas);
  ecl->addWidget(cnaeBox);
  ecl->addWidget(dataBaseBox);
  ecl->addWidget(naturezaBox);
  ecl->addWidget(proprietariosBox);
  ecl->addStretch();
  pages_->addTab(economicas, QStringLiteral("Informações Econômicas"));

  // Informações Econômicas (Cont): size, Simples, PAT.
  auto* cont = new QWidget;
  // Size values run from "1" to "3". applySizeRules opens or shuts the Simples question from them.
  porte_ = new form::RadioGroup(QStringLiteral("Porte do Estabelecimento"), Qt::Vertical, cont);
  porte_->addOption(QStringLiteral("Microempresa"), QStringLiteral("1"));
  porte_->addOption(QStringLiteral("Empresa de Pequeno Porte"), QStringLiteral("2"));
  porte_->addOption(QStringLiteral("Empresa/orgão não classificados nos ítens anteriores"), QStringLiteral("3"));
  porte_->setProperty("helpContext", 55);
  simples_ = new form::RadioGroup(QStringLiteral("Optante pelo Simples"), Qt::Horizontal, cont);
  simples_->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  simples_->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  simples_->setProperty("helpContext", 56);
  pat_ = new form::RadioGroup(QStringLiteral("Programa de Alimentação do Trabalhador (PAT)"), Qt::Horizontal, cont);
  pat_->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  pat_->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  pat_->setProperty("helpContext", 57);
  // The panel holds the two worker counts and the six percentages. It is enabled only while the
  // PAT answer is "1".
  patPanel_ = new QGroupBox(QStringLiteral("Número de Trabalhadores Beneficiados pelo PAT"), cont);
  patMaior5_ = digits(patPanel_, 6, 58);
  patMenor5_ = digits(patPanel_, 6, 58);
  auto* pal = new QGridLayout(patPanel_);
  pal->addWidget(new QLabel(QStringLiteral("Trabalhadores com mais\nde 5 salários mínimos"), patPanel_), 0, 0);
  pal->addWidget(patMaior5_, 0, 1);
  pal->addWidget(new QLabel(QStringLiteral("Trabalhadores com menos/igual\na 5 salários mínimos"), patPanel_), 1, 0);
  pal->addWidget(patMenor5_, 1, 1);
  // The percentages fill the grid two to a row, starting at row 2. Index i goes to row 2 + i/2,
  // with its label in column (i%2)*2 and its box just right of it. For example, i = 3 lands in row
  // 3, label in column 2, box in column 3.
  for (int i = 0; i < 6; ++i) {
    percentuais_[i] = digits(patPanel_, 3, 58);
    pal->addWidget(new QLabel(QString::fromUtf8(kPercentCaptions[i]), patPanel_), 2 + i / 2, (i % 2) * 2);
    pal->addWidget(percentuais_[i], 2 + i / 2, (i % 2) * 2 + 1);
  }
  auto* col = new QVBoxLayout(cont);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(porte_);
  sizeRow->addWidget(simples_);
  col->addLayout(sizeRow);
  col->addWidget(pat_);
  col->addWidget(new QLabel(QStringLiteral(" Informe se a empresa participa do PAT."), cont));
  col->addWidget(patPanel_);
  col->addStretch();
  pages_->addTab(cont, QStringLiteral("Informações Econômicas (Cont)"));

  // Informações Sindicais.
  auto* sindicais = new QWidget;
  // When left, answer "2" opens the union contribution's CNPJ and amount and shuts the
  // centralising CNPJ. Answer "1" does the reverse (leaveCentralizada).
  centralizada_ = new form::RadioGroup(
      QStringLiteral("O recolhimento da Contribuição Sindical foi centralizado em outro estabelecimento "
                     "(matriz/filial)?"),
      Qt::Horizontal, sindicais);
  centralizada_->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  centralizada_->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  centralizada_->setProperty("helpContext", 125);
  // The CNPJ boxes take fourteen digits and are shown through kCnpjMask once complete. The amounts
  // are text boxes of thirteen characters that hold formatted values such as "0,00".
  cnpjCentralizada_ = digits(sindicais, 14, 175);
  cnpjSindical_ = digits(sindicais, 14, 175);
  valorSindical_ = edit(sindicais, 13, 175);
  sindicalizada_ = new form::RadioGroup(QStringLiteral("Empresa é Filiada a Sindicato?"), Qt::Horizontal, sindicais);
  sindicalizada_->addOption(QStringLiteral("Sim"), QStringLiteral("1"));
  sindicalizada_->addOption(QStringLiteral("Não"), QStringLiteral("2"));
  sindicalizada_->setProperty("helpContext", 200);
  cnpjAssociativa_ = digits(sindicais, 14, 175);
  valorAssociativa_ = edit(sindicais, 13, 175);
  cnpjAssistencial_ = digits(sindicais, 14, 175);
  valorAssistencial_ = edit(sindicais, 13, 175);
  cnpjConfederativa_ = digits(sindicais, 14, 175);
  valorConfederativa_ = edit(sindicais, 13, 175);
  auto* sl = new QGridLayout(sindicais);
  sl->addWidget(centralizada_, 0, 0, 1, 3);
  sl->addWidget(
      new QLabel(QStringLiteral("Estabelecimento Centralizador\nCNPJ\nda Contribuição (Tributo) Sindical"), sindicais),
      1, 0);
  sl->addWidget(cnpjCentralizada_, 1, 1);
  sl->addWidget(new QLabel(QStringLiteral("CNPJ da entidade sindical beneficiária"), sindicais), 2, 1);
  sl->addWidget(new QLabel(QStringLiteral("Valor Total Recolhido (R$)"), sindicais), 2, 2);
  sl->addWidget(new QLabel(QStringLiteral("Contribuição (Tributo) Sindical"), sindicais), 3, 0);
  sl->addWidget(cnpjSindical_, 3, 1);
  sl->addWidget(valorSindical_, 3, 2);
  sl->addWidget(sindicalizada_, 4, 0, 1, 3);
  sl->addWidget(
      new QLabel(QStringLiteral("             Contribuição Associativa\n(Mensalidade Sindical do Filiado)"), sindicais),
      5, 0);
  sl->addWidget(cnpjAssociativa_, 5, 1);
  sl->addWidget(valorAssociativa_, 5, 2);
  sl->addWidget(new QLabel(QStringLiteral("Contribuição Assistencial"), sindicais), 6, 0);
  sl->addWidget(cnpjAssistencial_, 6, 1);
  sl->addWidget(valorAssistencial_, 6, 2);
  sl->addWidget(new QLabel(QStringLiteral("Contribuição Confederativa"), sindicais), 7, 0);
  sl->addWidget(cnpjConfederativa_, 7, 1);
  sl->addWidget(valorConfederativa_, 7, 2);
  // The empty row 8 takes the spare height, so the grid stays at the top of the page.
  sl->setRowStretch(8, 1);
  pages_->addTab(sindicais, QStringLiteral("Informações Sindicais"));

  // Buttons on the left, created last so that Tab reaches them after every field.
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  vinculos_ = new QPushButton(QStringLiteral("&Vínculos"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  ajuda_ = new QPushButton(QStringLiteral("&Ajuda"), this);
  ajuda_->setToolTip(QStringLiteral("Aciona o Ajuda do campo selecionado"));

  // Assembly.
  auto* buttons = new QVBoxLayout;
  // The buttons are stacked on the left in the order Ok, Vínculos, Cancelar, Ajuda.
  for (QPushButton* b : {ok_, vinculos_, cancel_, ajuda_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* topRow = new QHBoxLayout;
  topRow->addWidget(anoBase_);
  topRow->addWidget(new QLabel(QStringLiteral("Total Empregados"), this));
  topRow->addWidget(total_);
  topRow->addWidget(new QLabel(QStringLiteral("Para Uso da Empresa"), this));
  topRow->addWidget(uso_);
  auto* declRow = new QHBoxLayout;
  declRow->addWidget(tipoDecl_);
  declRow->addWidget(atividade_);
  declRow->addWidget(encerramentoBox);
  auto* right = new QVBoxLayout;
  right->addLayout(topRow);
  right->addWidget(razaoBox);
  right->addWidget(inscricaoBox);
  right->addLayout(declRow);
  right->addWidget(pages_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(buttons);
  layout->addLayout(right, 1);
  resize(1000, 640);

  // Hints stay up six seconds, long enough to read the longer ones.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!w->toolTip().isEmpty()) w->setToolTipDuration(6000);
  }

  setPages(pages_);
  setGuards({ok_, vinculos_, cancel_, ajuda_});
  // "&Ok" saves with fromVinculos false and "&Vínculos" with true. The flag only changes the
  // outcome left by a declaration without employees (writeRow).
  connect(ok_, &QPushButton::clicked, this, [this] { save(false); });
  connect(vinculos_, &QPushButton::clicked, this, [this] { save(true); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
  connect(ajuda_, &QPushButton::clicked, this, [this] { showFieldHelp(); });
}

// Hooks each box's exit to its check, so a box is judged when it is left. It also hooks each radio
// group's signal to emp_ and to the focus moves that follow a choice.
void EstablishmentForm::connectChecks() {
  onExit(cei_, [this] { checkCeiVinculado(); });
  onExit(razao_, [this] { checkRazao(); });
  onExit(uso_, [this] { checkUso(); });
  onExit(logradouro_, [this] { checkLogradouro(); });
  onExit(numeroEnd_, [this] { checkNumero(); });
  onExit(complemento_, [this] { checkComplemento(); });
  onExit(bairro_, [this] { checkBairro(); });
  onExit(cep_, [this] { checkCep(); });
  onExit(municipio_, [this] { checkMunicipio(); });
  onExit(ddd_, [this] { checkDdd(); });
  onExit(telefone_, [this] { checkTelefone(); });
  onExit(email_, [this] { checkEmail(); });
  onExit(cnae_, [this] { checkCnae(true); });
  onExit(natureza_, [this] { checkNatureza(true); });
  onExit(proprietarios_, [this] { checkProprietarios(); });
  onExit(mes_, [this] { checkMesDataBase(); });
  // Leaving an empty closure date raises nothing.
  onExit(dataEnc_, [this] {
    if (!dataEnc_->digits().isEmpty()) checkEncerramento(true);
  });

  // Size and Simples: leaving moves on to the next question that is open.
  onEnter(porte_, [this] {
    // Entering the size with nothing chosen stores size "4" and Simples "2" and shuts the Simples
    // group. writeRow keeps a stored size when no button is checked, and keeps the stored Simples
    // while its group is shut, so these values reach the database.
    if (porte_->value().isEmpty()) {
      emp_.set(store::emp::InPorte, QStringLiteral("4"));
      emp_.set(store::emp::InOptanteSimples, QStringLiteral("2"));
      simples_->setEnabled(false);
    }
  });
  connect(porte_, &form::RadioGroup::chosen, this, [this](const QString& v) {
    emp_.set(store::emp::InPorte, v);
    applySizeRules();
  });
  connect(simples_, &form::RadioGroup::chosen, this, [this](const QString& v) { emp_.set(store::emp::InOptanteSimples, v); });
  // Leaving the size goes to the Simples question if applySizeRules left it open, otherwise
  // straight to PAT.
  onExit(porte_, [this] { moveFocus(simples_->isEnabled() ? static_cast<QWidget*>(simples_) : pat_); });
  onExit(simples_, [this] { moveFocus(pat_); });

  // PAT.
  onEnter(pat_, [this] {
    // Entering an unanswered PAT question empties the stored answer until leavePat settles it.
    if (pat_->value().isEmpty()) emp_.set(store::emp::InParticipaPAT, QString());
  });
  connect(pat_, &form::RadioGroup::chosen, this, [this](const QString& v) {
    emp_.set(store::emp::InParticipaPAT, v);
    // Any answer other than "1" shuts the panel and empties both counts and all six percentages.
    if (v != u"1") {
      patPanel_->setEnabled(false);
      patMaior5_->clear();
      patMenor5_->clear();
      for (QLineEdit* p : percentuais_) p->clear();
    }
  });
  onExit(pat_, [this] { leavePat(); });
  onExit(patMaior5_, [this] { checkPatMaior5(); });
  onExit(patMenor5_, [this] { checkPatMenor5(); });
  // Every percentage box is judged alone on exit. The sixth box also gets the second handler
  // below.
  for (int i = 0; i < 6; ++i) onExit(percentuais_[i], [this, i] { checkPercentual(i); });
  // Leaving the sixth percentage judges it, then judges all six together, then moves to the union
  // page's first question.
  onExit(percentuais_[5], [this] {
    checkPercentual(5);
    checkPercentuais();
    moveFocus(centralizada_);
  });

  // Union contributions.
  onEnter(centralizada_, [this] {
    if (centralizada_->value().isEmpty()) emp_.set(store::emp::InCentralizada, QString());
  });
  connect(centralizada_, &form::RadioGroup::chosen, this, [this](const QString& v) { emp_.set(store::emp::InCentralizada, v); });
  onExit(centralizada_, [this] { leaveCentralizada(); });
  onEnter(cnpjCentralizada_, [this] {
    const QString d = cnpjCentralizada_->digits();
    // Only when the centralising CNPJ has more than eight digits and starts with the inscription's
    // eight-digit root. The root alone keeps the default selection on entry.
    if (isCnpj() && d.size() > 8 && d.left(8) == inscricao().left(8)) {
      // The box shows bare digits while focused: what follows the root is selected, once the
      // box has taken the focus (taking it selects everything).
      QTimer::singleShot(0, cnpjCentralizada_, [this] {
        const int length = int(cnpjCentralizada_->text().size());
        if (cnpjCentralizada_->hasFocus()) cnpjCentralizada_->setSelection(8, length - 8);
      });
    }
  });
  // Leaving the box empty raises nothing. With digits, the CNPJ is judged first and then the
  // centralisation answer, since a CNPJ being present changes which answer passes.
  onExit(cnpjCentralizada_, [this] {
    if (cnpjCentralizada_->digits().isEmpty()) return;
    checkCnpjCentralizada();
    checkCentralizada();
  });
  // Each entity CNPJ is judged only when typed. The kind text is passed on to CriticaCnpjEntidade,
  // and checkCnpjEntidade treats "sindical" and "associativa" apart.
  onExit(cnpjSindical_, [this] {
    if (!cnpjSindical_->digits().isEmpty()) checkCnpjEntidade(cnpjSindical_, QStringLiteral("sindical"));
  });
  onExit(cnpjAssociativa_, [this] {
    if (!cnpjAssociativa_->digits().isEmpty()) checkCnpjEntidade(cnpjAssociativa_, QStringLiteral("associativa"));
  });
  onExit(cnpjAssistencial_, [this] {
    if (!cnpjAssistencial_->digits().isEmpty()) checkCnpjEntidade(cnpjAssistencial_, QStringLiteral("assistencial"));
  });
  onExit(cnpjConfederativa_, [this] {
    if (!cnpjConfederativa_->digits().isEmpty()) {
      checkCnpjEntidade(cnpjConfederativa_, QStringLiteral("confederativa"));
    }
  });
  connect(sindicalizada_, &form::RadioGroup::chosen, this,
          [this](const QString& v) { emp_.set(store::emp::InSindicalizada, v); });
  onExit(sindicalizada_, [this] { leaveSindicalizada(); });
  // Each amount box paired with its entity's CNPJ box; checkValor receives the pair.
  const std::pair<QLineEdit*, form::MaskedEdit*> boxes[] = {{valorSindical_, cnpjSindical_},
                                                            {valorAssociativa_, cnpjAssociativa_},
                                                            {valorAssistencial_, cnpjAssistencial_},
                                                            {valorConfederativa_, cnpjConfederativa_}};
  for (const auto& [box, cnpj] : boxes) {
    // Entering an amount removes its dots and fills a blank box with "0,00", then selects
    // everything so that typing replaces it. For example, "1.234,56" becomes "1234,56".
    onEnter(box, [box] {
      QString t = box->text();
      t.remove(QLatin1Char('.'));
      if (t.trimmed().isEmpty()) t = QStringLiteral("0,00");
      box->setText(t);
      box->selectAll();
    });
    QLineEdit* b = box;
    form::MaskedEdit* c = cnpj;
    // Leaving a blank or "0,00" amount skips checkValor. The union contribution's amount moves to
    // the affiliation question whether or not it was judged.
    onExit(box, [this, b, c] {
      if (b->text().trimmed().isEmpty() || b->text() == u"0,00") {
        if (b == valorSindical_) moveFocus(sindicalizada_);
        return;
      }
      checkValor(b, c);
      if (b == valorSindical_) moveFocus(sindicalizada_);
    });
  }

  // Declaration type, activity and closure.
  connect(tipoDecl_, &form::RadioGroup::chosen, this, [this](const QString& v) { declarationTypeChosen(v); });
  connect(atividade_, &form::RadioGroup::chosen, this, [this](const QString& v) { emp_.set(store::emp::InAtividadeAnoBase, v); });
  connect(tipo_, &form::RadioGroup::chosen, this, [this](const QString& v) { emp_.set(store::emp::InInscrEstabelecimento, v); });
  connect(encerrou_, &QCheckBox::clicked, this, [this](bool checked) { setClosure(checked); });

  // Lookup dialogs.
  connect(pickMun_, &QToolButton::clicked, this, [this] {
    // Focus goes to the code box before the lookup fills it. A seven-digit result is masked, and
    // focus moves to the DDD only when attempt reports that checkMunicipio passed.
    moveFocus(municipio_);
    services().pick(store::LookupKind::Municipio, municipio_, this);
    if (municipio_->digits().size() == 7) municipio_->showMasked(kMunicipioMask);
    if (attempt([this] { checkMunicipio(); })) moveFocus(ddd_);
  });
  connect(pickCnae_, &QToolButton::clicked, this, [this] {
    // After a CNAE lookup a full code is masked and judged as on leaving, which can show the name
    // notice.
    services().pick(store::LookupKind::Cnae, cnae_, this);
    if (cnae_->digits().size() == 7) cnae_->showMasked(kCnaeMask);
    attempt([this] { checkCnae(true); });
  });
  connect(pickNat_, &QToolButton::clicked, this, [this] {
    services().pick(store::LookupKind::NaturezaJuridica, natureza_, this);
    // The lookup result is cut to the natureza's four digits before it is judged.
    natureza_->setDigits(natureza_->digits().left(4));
    attempt([this] { checkNatureza(true); });
  });
}

// showEvent fires again whenever the dialog is shown after being hidden. The flag loads the row
// only the first time, so the boxes are never refilled over what was typed.
void EstablishmentForm::showEvent(QShowEvent* event) {
  FormDialog::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  load();
}

void EstablishmentForm::load() {
  // Every line edit, read-only ones included, is emptied first. Boxes that load skips, such as an
  // all-zero linked CEI, then stay empty.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
  auto row = store::findEstablishment(services().db, key_);
  // With no row, notice 1006 is shown and Ok and Vínculos are disabled. found_ stays false, so
  // save returns false, cancel deletes nothing and done leaves the in-use marker alone.
  if (!row) {
    shown(QStringLiteral("1006"));
    ok_->setEnabled(false);
    vinculos_->setEnabled(false);
    return;
  }
  found_ = true;
  // For an existing row, interruptedOperationCheck runs first and the row is read again
  // afterwards, so emp_ takes what the database holds after that step.
  if (!isNew_) {
    app::interruptedOperationCheck(services().db, ui(), *services().catalogue, key_.anBase, key_.inscricao,
                                   key_.prefixo);
    row = store::findEstablishment(services().db, key_);
  }
  emp_ = *row;

  // Identification.
  const QString tipo = emp_.value(store::emp::InInscrEstabelecimento);
  tipo_->setValue(tipo);
  // A CNPJ inscription ("1") is shown formatted and opens the linked CEI. A CEI inscription shows
  // its digits after the first two through kCeiMask and shuts the linked CEI.
  if (tipo == u"1") {
    numero_->setText(app::inscricaoParaExibicao(key_.inscricao, tipo));
    form::setEditable(cei_, true);
    cei_->setEnabled(true);
  } else {
    numero_->setText(form::MaskedEdit::applyPattern(key_.inscricao.mid(2), kCeiMask));
    form::setEditable(cei_, false);
    cei_->setEnabled(false);
  }
  form::setEditable(numero_, false);
  form::setEditable(prefixo_, false);
  prefixo_->setText(key_.prefixo);
  const QString cei = emp_.value(store::emp::CoCgcVinculado).trimmed();
  // A stored link that is not fourteen digits is shown as it stands, minus its first two
  // characters and without a mask. Fourteen digits are masked unless all are zeros, which leaves
  // the box empty. For example, 00123456789012 shows as 12345.67890-12.
  if (cei.size() != 14 || !app::soDigitos(cei)) {
    cei_->setDigits(cei.mid(2));
  } else if (!SoZeros(cei)) {
    cei_->setDigits(cei.mid(2));
    cei_->showMasked(kCeiMask);
  }
  ceiLabel_->setEnabled(tipo == u"1");
  razao_->setText(emp_.value(store::emp::NoRazaoEstabelecimento));
  uso_->setText(emp_.value(store::emp::TxUsoEstabelecimento));

  // Links, recounted.
  links_ = store::countLinks(services().db, key_);
  foreignLinks_ = store::countForeignLinks(services().db, key_);
  total_->setText(QString::number(links_));

  // Placeholders of nothing typed yet show blank.
  for (store::emp::FieldId f :
       {store::emp::CoCepEstabelecimento, store::emp::CoMunicipio, store::emp::CoCnae2, store::emp::CoNaturezaJuridica, store::emp::DaEncerramentoAtividade,
        store::emp::CoCNPJSindical, store::emp::CoCNPJAssociativa, store::emp::CoCNPJAssistencial, store::emp::CoCNPJConfederativa, store::emp::CoCNPJCentralizada}) {
    // All-zero placeholders in these ten fields are emptied in emp_ itself, not only on screen.
    if (SoZeros(emp_.value(f).trimmed())) emp_.set(f, QString());
  }
  logradouro_->setText(emp_.value(store::emp::EdEstabelecimento));
  numeroEnd_->setText(emp_.value(store::emp::NuEnderecoEstabelecimento));
  complemento_->setText(emp_.value(store::emp::TxComplemEstabelecimento));
  bairro_->setText(emp_.value(store::emp::NoBairroEstabelecimento));
  showDigits(cep_, emp_.value(store::emp::CoCepEstabelecimento), kCepMask);
  showDigits(municipio_, emp_.value(store::emp::CoMunicipio), kMunicipioMask);
  nomeMun_->setText(emp_.value(store::emp::NoMunicEstabelecimento));
  uf_->setText(emp_.value(store::emp::SgUf));
  ddd_->setText(emp_.value(store::emp::NuDDD));
  telefone_->setText(emp_.value(store::emp::NuTelefone));
  email_->setText(emp_.value(store::emp::TxEmailEstabelecimento));
  showDigits(cnae_, emp_.value(store::emp::CoCnae2), kCnaeMask);
  // Each description is looked up by the trimmed code. An unknown code leaves the description box
  // empty, as cleared at the start of load.
  if (const auto c = reference().find("tb8Cnae", emp_.value(store::emp::CoCnae2).trimmed())) {
    descCnae_->setText(c->value("NoCnae"));
  }
  showDigits(natureza_, emp_.value(store::emp::CoNaturezaJuridica), {});
  if (const auto n = reference().find("tb8NATJU", emp_.value(store::emp::CoNaturezaJuridica).trimmed())) {
    descNat_->setText(n->value("NoNaturezaJuridica"));
  }
  proprietarios_->setText(emp_.value(store::emp::NuProprietEstabelecimento));
  mes_->setText(emp_.value(store::emp::MeDataBase));

  // Declaration type and activity.
  const QString negativa = emp_.value(store::emp::InVetuNegEstabelecimento);
  tipoDecl_->setValue(negativa);
  // Only "0" keeps the link total and Vínculos. Any other value, empty included, shows a total of
  // 0 and shuts Vínculos.
  if (negativa == u"0") {
    vinculos_->setEnabled(true);
  } else {
    total_->setText(QStringLiteral("0"));
    vinculos_->setEnabled(false);
  }
  // A blank activity becomes "1", both in emp_ and on screen.
  if (emp_.value(store::emp::InAtividadeAnoBase).trimmed().isEmpty()) emp_.set(store::emp::InAtividadeAnoBase, QStringLiteral("1"));
  atividade_->setValue(emp_.value(store::emp::InAtividadeAnoBase));
  atividade_->setEnabled(true);

  // Size, Simples and PAT.
  porte_->setValue(emp_.value(store::emp::InPorte));
  simples_->setValue(emp_.value(store::emp::InOptanteSimples));
  // The Simples group is opened here; applySizeRules at the end of load shuts it again when the
  // size is "3".
  simples_->setEnabled(true);
  const QString pat = emp_.value(store::emp::InParticipaPAT);
  // PAT answers other than "1" and "2" are stored as empty. The panel is judged from the original
  // value, so it is enabled only for "1".
  if (pat != u"1" && pat != u"2") emp_.set(store::emp::InParticipaPAT, QString());
  pat_->setValue(emp_.value(store::emp::InParticipaPAT));
  patPanel_->setEnabled(pat == u"1");
  // Both counts are padded to six digits and each percentage to three, in emp_ and on screen
  // alike.
  emp_.set(store::emp::NuVinculoPatMaior5, zerosOr(emp_.value(store::emp::NuVinculoPatMaior5), 6));
  emp_.set(store::emp::NuVinculoPatMenor5, zerosOr(emp_.value(store::emp::NuVinculoPatMenor5), 6));
  patMaior5_->setText(emp_.value(store::emp::NuVinculoPatMaior5));
  patMenor5_->setText(emp_.value(store::emp::NuVinculoPatMenor5));
  for (int i = 0; i < 6; ++i) {
    emp_.set(kPercentFields[i], zerosOr(emp_.value(kPercentFields[i]), 3));
    percentuais_[i]->setText(emp_.value(kPercentFields[i]));
  }

  loadUnion();

  // Closure.
  const bool encerrou = emp_.value(store::emp::InEncerramentoAtividade) == u"1";
  // The closure is ticked only for a stored "1", and the date box is editable only then.
  encerrou_->setChecked(encerrou);
  showDigits(dataEnc_, emp_.value(store::emp::DaEncerramentoAtividade), kDataMask);
  form::setEditable(dataEnc_, encerrou);
  updateAnoBase();

  // In use while the form is open.
  emp_.set(store::emp::InOpcaoAberta, QStringLiteral("0"));
  store::setInUseMarker(services().db, key_, QStringLiteral("0"));
  // The size rules run after the size and Simples are set, so the Simples group follows the loaded
  // size.
  applySizeRules();
  // The form opens on the cadastral tab with the street box focused.
  moveFocus(logradouro_);
  pages_->setCurrentIndex(Cadastrais);
}

void EstablishmentForm::loadUnion() {
  // Each CNPJ is masked only when all fourteen digits are stored; all-zero values show blank.
  showDigits(cnpjCentralizada_, emp_.value(store::emp::CoCNPJCentralizada), kCnpjMask);
  showDigits(cnpjSindical_, emp_.value(store::emp::CoCNPJSindical), kCnpjMask);
  showDigits(cnpjAssociativa_, emp_.value(store::emp::CoCNPJAssociativa), kCnpjMask);
  showDigits(cnpjAssistencial_, emp_.value(store::emp::CoCNPJAssistencial), kCnpjMask);
  showDigits(cnpjConfederativa_, emp_.value(store::emp::CoCNPJConfederativa), kCnpjMask);
  const QString central = emp_.value(store::emp::InCentralizada);
  centralizada_->setValue(central);
  // Editability follows the loaded answer. "2" opens both CNPJ boxes. "1" opens the centralising
  // CNPJ and opens the union contribution's CNPJ only if it already holds digits. No answer opens
  // the union contribution's CNPJ and opens the centralising one only if it holds digits.
  if (central == u"2") {
    form::setEditable(cnpjCentralizada_, true);
    form::setEditable(cnpjSindical_, true);
  } else if (central == u"1") {
    form::setEditable(cnpjCentralizada_, true);
    form::setEditable(cnpjSindical_, !cnpjSindical_->digits().isEmpty());
  } else {
    form::setEditable(cnpjSindical_, true);
    form::setEditable(cnpjCentralizada_, !cnpjCentralizada_->digits().isEmpty());
  }
  sindicalizada_->setValue(emp_.value(store::emp::InSindicalizada));
  // The amounts are turned from their stored form into display text by amountForBox.
  valorSindical_->setText(declaration::amountForBox(emp_.value(store::emp::VaGlobalSindical)));
  valorAssociativa_->setText(declaration::amountForBox(emp_.value(store::emp::VaGlobalAssociativa)));
  valorAssistencial_->setText(declaration::amountForBox(emp_.value(store::emp::VaGlobalAssistencial)));
  valorConfederativa_->setText(declaration::amountForBox(emp_.value(store::emp::VaGlobalConfederativa)));
}

// For example, choosing "3" stores Simples "2" and shuts the group. Choosing "1" afterwards
// reopens it with no button checked, while emp_ keeps "2" until a Simples answer is chosen.
void EstablishmentForm::applySizeRules() {
  const QString porte = porte_->value();
  if (porte == u"1" || porte == u"2") {
    simples_->setEnabled(true);
  } else if (porte == u"3") {
    emp_.set(store::emp::InOptanteSimples, QStringLiteral("2"));
    simples_->setValue(QString());
    simples_->setEnabled(false);
  } else {
    simples_->setEnabled(true);
    simples_->setValue(QString());
    emp_.set(store::emp::InOptanteSimples, QString());
  }
}

void EstablishmentForm::updateAnoBase() { anoBase_->setText(declaration::anoBaseCaption(dataEnc_->digits())); }

// Unticking empties the date, so writeRow stores no closure date for an establishment marked as
// not closed.
void EstablishmentForm::setClosure(bool closes) {
  encerrou_->setChecked(closes);
  if (closes) {
    form::setEditable(dataEnc_, true);
    emp_.set(store::emp::InEncerramentoAtividade, QStringLiteral("1"));
  } else {
    emp_.set(store::emp::InEncerramentoAtividade, QStringLiteral("2"));
    dataEnc_->clear();
    form::setEditable(dataEnc_, false);
  }
  updateAnoBase();
}

QWidget* EstablishmentForm::checkedPatButton() const {
  if (QRadioButton* b = pat_->checkedButton(); b && pat_->value() == u"2") return b;
  return pat_->button(QStringLiteral("1"));
}

// While the panel is disabled, a refusal goes to a PAT button instead, since a disabled box cannot
// take focus.
QWidget* EstablishmentForm::patFocus(QWidget* field) const {
  return patPanel_->isEnabled() ? field : checkedPatButton();
}

// --- Checks -------------------------------------------------------------------------------

void EstablishmentForm::checkInscricao() {
  const QString p = inscricao();
  require(CriticaInscricaoTipo(p, tipo_->value()), tipo_);
  const QString codigo = CriticaInscricao(p);
  // Codes 0050, 0051 and 0052 let the inscription through here. Any other code clears and shuts
  // the linked CEI before refusing, with focus on the number.
  if (codigo != u"0050" && codigo != u"0051" && codigo != u"0052") {
    cei_->clear();
    cei_->setEnabled(false);
    refuse(codigo, numero_);
  }
  // After the verdict the number is shown again, and the linked CEI is opened only for a CNPJ
  // inscription.
  numero_->setText(isCnpj() ? app::inscricaoParaExibicao(p, QStringLiteral("1"))
                            : form::MaskedEdit::applyPattern(p.mid(2), kCeiMask));
  cei_->setEnabled(isCnpj());
  form::setEditable(cei_, isCnpj());
  ceiLabel_->setEnabled(isCnpj());
}

void EstablishmentForm::checkCeiVinculado() {
  const QString d = cei_->digits();
  // An empty or all-zero link counts as no link: the box is cleared and nothing is judged.
  if (d.isEmpty() || SoZeros(d)) {
    cei_->clear();
    return;
  }
  // A link on a CEI inscription is cleared and refused with code 0350, with focus on Ok.
  if (!isCnpj()) {
    cei_->clear();
    refuse(QStringLiteral("0350"), ok_);
  }
  // Rebuilds the fourteen-character stored form, "00" followed by the twelve digits.
  const QString v = QStringLiteral("00") + d;
  require(CriticaCeiVinculado(v), cei_);
  require(CriticaCeiVinculadoTipo(tipo_->value(), v), cei_);
  cei_->showMasked(kCeiMask);
  // The declaration type is judged again with the twelve link digits, with focus on the type
  // group.
  require(CriticaNegativaInscricao(tipoDecl_->value(), tipo_->value(), d), tipoDecl_);
}

void EstablishmentForm::checkRazao() {
  // The name rule gets the inscription only for a CNPJ; for a CEI it gets an empty string.
  require(CriticaRazaoSocial(razao_->text().trimmed(), isCnpj() ? inscricao() : QString()), razao_);
}

void EstablishmentForm::checkUso() { require(CriticaUsoEmpresa(uso_->text()), uso_); }

void EstablishmentForm::checkEncerramento(bool leaving) {
  const QString indicador = encerrou_->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
  const QString date = dataEnc_->digits();
  // Focus goes to the checkbox when the date box is read-only, that is while the closure is
  // unticked, because the date cannot be corrected there.
  QWidget* focus = dataEnc_->isReadOnly() ? static_cast<QWidget*>(encerrou_) : dataEnc_;
  require(CriticaEncerramento(indicador, date, emp_.value(store::emp::AnBase), false), focus);
  updateAnoBase();
  // The question is asked only when leaving the box, and only when the date's year (four digits
  // from position 4) equals the following year.
  if (!leaving || date.mid(4, 4) != QString::number(app::kAnoSeguinte)) return;
  // Confirming shows a reminder about the current base year's declaration. Declining unticks the
  // closure and clears the date through setClosure(false).
  if (askText(closureQuestion())) {
    ui().show(
        app::DialogKind::Warning,
        QStringLiteral("Não se esqueça de entregar também a declaração referente ao ano-base ") + app::kAnoBaseTexto);
  } else {
    setClosure(false);
  }
}

void EstablishmentForm::checkLogradouro() { require(CriticaLogradouro(logradouro_->text()), logradouro_); }

void EstablishmentForm::checkNumero() {
  // The number is padded to six before it is judged, the same form that writeRow stores.
  require(CriticaNumeroEndereco(app::zerosEsquerda(numeroEnd_->text().trimmed(), 6)), numeroEnd_);
}

void EstablishmentForm::checkComplemento() {
  require(CriticaComplemento(complemento_->text()), complemento_);
  // The complement is judged alone first, then together with the street number.
  require(CriticaNumeroComplemento(numeroEnd_->text(), complemento_->text()), complemento_);
}

void EstablishmentForm::checkBairro() { require(CriticaBairro(bairro_->text()), bairro_); }

void EstablishmentForm::checkCep() { require(CriticaCep(cep_->digits()), cep_); }

void EstablishmentForm::checkMunicipio() {
  // The municipality and CEP are judged together. The name and UF from the result are stored and
  // shown before the verdict, so they update even when the pair is refused. The name is cut to the
  // row's field width.
  const auto r = declaration::TCriticaVetu::CriticaMunicipioCep(reference(), municipio_->digits(), cep_->digits());
  emp_.set(store::emp::NoMunicEstabelecimento, r.nomeMunicipio.left(store::bd8Emp().width(store::emp::NoMunicEstabelecimento)));
  emp_.set(store::emp::SgUf, r.uf);
  nomeMun_->setText(emp_.value(store::emp::NoMunicEstabelecimento));
  uf_->setText(r.uf);
  if (r.aceito()) return;
  // A result of "1" puts the focus on the municipality; anything else puts it on the CEP.
  refuse(r.codigo, r.resultado == u"1" ? static_cast<QWidget*>(municipio_) : cep_);
}

void EstablishmentForm::checkDdd() {
  require(CriticaDdd(ddd_->text()), ddd_);
  // The DDD is judged against the municipality code's first two digits.
  require(CriticaDddUf(ddd_->text(), municipio_->digits().left(2)), ddd_);
}

void EstablishmentForm::checkTelefone() {
  require(CriticaTelefone(telefone_->text()), telefone_);
  // The phone is judged alone, then together with the DDD.
  require(CriticaDddTelefone(ddd_->text(), telefone_->text()), telefone_);
}

void EstablishmentForm::checkEmail() { require(CriticaEmail(email_->text()), email_); }

void EstablishmentForm::checkCnae(bool leaving) {
  const QString codigo = cnae_->digits();
  // The code is judged against the reference table first, then against the company name.
  require(CriticaCnae(reference(), codigo), cnae_, {"0364"});
  const QString porNome = CriticaCnaeRazaoSocial(codigo, razao_->text().trimmed());
  require(porNome, cnae_, {"0363"});
  const auto linha = reference().find("tb8Cnae", codigo);
  // The description comes from tb8Cnae, or is empty for an unknown code. It is also stored in
  // TxtCnae, cut to that field's width.
  descCnae_->setText(linha ? linha->value("NoCnae") : QString());
  emp_.set(store::emp::TxtCnae, descCnae_->text().left(store::bd8Emp().width(store::emp::TxtCnae)));
  // A name result of "0363" is shown as a notice, but only when the box is left.
  if (leaving && porNome == u"0363") shown(porNome);
}

void EstablishmentForm::checkNatureza(bool leaving) {
  const QString codigo = natureza_->digits();
  require(CriticaNaturezaJuridica(reference(), codigo), natureza_);
  const auto linha = reference().find("tb8NATJU", codigo);
  descNat_->setText(linha ? linha->value("NoNaturezaJuridica") : QString());
  emp_.set(store::emp::TxtNatJur, descNat_->text().left(store::bd8Emp().width(store::emp::TxtNatJur)));
  // The natureza-against-name result is shown as a notice when it is not "0000", but only when the
  // box is left.
  const QString prefeitura = CriticaNaturezaPrefeitura(codigo, razao_->text().trimmed());
  if (leaving && prefeitura != u"0000") shown(prefeitura);
}

void EstablishmentForm::checkProprietarios() {
  const QString v = proprietarios_->text().trimmed();
  // The count is judged padded to two digits and then shown without leading zeros: "07" becomes
  // "7". An empty box stays empty.
  require(CriticaNumerico(app::zerosEsquerda(v, 2), 2), proprietarios_);
  if (!v.isEmpty()) proprietarios_->setText(QString::number(v.toInt()));
}

void EstablishmentForm::checkMesDataBase() {
  const QString mes = app::zerosEsquerda(mes_->text().trimmed(), 2);
  require(CriticaMesDataBase(mes), mes_);
  // The month is judged alone, then together with the declaration type.
  require(CriticaDataBaseNegativa(mes, tipoDecl_->value()), mes_);
}

void EstablishmentForm::checkPorte() {
  // Falls back to the stored size when no button is checked, such as the "4" stored on entering
  // the group.
  const QString porte = porte_->value().isEmpty() ? emp_.value(store::emp::InPorte) : porte_->value();
  require(CriticaPorte(porte), porte_);
}

void EstablishmentForm::checkSimplesPorte() {
  // A shut Simples group is not judged.
  if (!simples_->isEnabled()) return;
  const QString simples = simples_->value();
  const QString porte = porte_->value().isEmpty() ? emp_.value(store::emp::InPorte) : porte_->value();
  require(CriticaOptanteSimples(simples), simples_);
  require(CriticaSimplesPorte(simples, porte), simples_);
}

void EstablishmentForm::checkParticipaPat() { require(CriticaParticipaPat(pat_->value()), pat_); }

void EstablishmentForm::checkPatMaior5() {
  const QString v = app::zerosEsquerda(patMaior5_->text().trimmed(), 6);
  // The box is written back padded, so "15" shows as 000015 before it is judged.
  patMaior5_->setText(v);
  require(CriticaQuantidadePat(v), patFocus(patMaior5_));
}

void EstablishmentForm::checkPatMenor5() {
  const QString v = app::zerosEsquerda(patMenor5_->text().trimmed(), 6);
  patMenor5_->setText(v);
  const QString maior = app::zerosEsquerda(patMaior5_->text().trimmed(), 6);
  // Both counts at zero while PAT is "1" gives code 3626 on the smaller count, whatever
  // CriticaQuantidadePat would return.
  const QString codigo =
      v == u"000000" && maior == u"000000" && pat_->value() == u"1" ? QStringLiteral("3626") : CriticaQuantidadePat(v);
  require(codigo, patFocus(patMenor5_));
}

void EstablishmentForm::checkPatVinculos() {
  checkPatMaior5();
  checkPatMenor5();
  // The counts are judged alone first, then together with the answer. Codes 3522 and 3525 are
  // shown as notices and let through; other codes are refused with focus on a PAT button.
  const QString codigo = CriticaPatVinculos(pat_->value(), patMenor5_->text(), patMaior5_->text());
  if (codigo == u"0000") return;
  if (codigo == u"3522" || codigo == u"3525") {
    shown(codigo);
    return;
  }
  refuse(codigo, checkedPatButton());
}

void EstablishmentForm::checkPercentual(int i) {
  // The box is written back padded to three digits before it is judged.
  const QString v = app::zerosEsquerda(percentuais_[i]->text().trimmed(), 3);
  percentuais_[i]->setText(v);
  require(CriticaPercentualPat(v), patFocus(percentuais_[i]), {"3521"});
}

void EstablishmentForm::checkPercentuais() {
  const auto p = [this](int i) { return app::zerosEsquerda(percentuais_[i]->text().trimmed(), 3); };
  // CriticaPatPercentuais takes the percentages in the argument order 1, 0, 3, 2, 4, 5 of the
  // screen order, so the first two pairs are swapped.
  const QString codigo = CriticaPatPercentuais(pat_->value(), p(1), p(0), p(3), p(2), p(4), p(5));
  if (codigo == u"0000") return;
  // Codes 3600 and 3601 are refused on the second box directly; other codes go through patFocus.
  if (codigo == u"3600" || codigo == u"3601") refuse(codigo, percentuais_[1]);
  refuse(codigo, patFocus(percentuais_[1]));
}

void EstablishmentForm::leavePat() {
  if (pat_->value() == u"1") {
    patPanel_->setEnabled(true);
    moveFocus(patMaior5_);
    return;
  }
  // An unanswered question is asked as a yes/no. Yes stores and checks "1", opens the panel and
  // moves to the first count. No stores and checks "2".
  if (pat_->value().isEmpty()) {
    if (askText(QStringLiteral("A empresa participa do PAT ?"))) {
      emp_.set(store::emp::InParticipaPAT, QStringLiteral("1"));
      pat_->setValue(QStringLiteral("1"));
      patPanel_->setEnabled(true);
      moveFocus(patMaior5_);
      return;
    }
    emp_.set(store::emp::InParticipaPAT, QStringLiteral("2"));
    pat_->setValue(QStringLiteral("2"));
  }
  moveFocus(centralizada_);
}

void EstablishmentForm::leaveCentralizada() {
  const QString v = centralizada_->value();
  if (v == u"2") {
    cnpjCentralizada_->clear();
    form::setEditable(cnpjCentralizada_, false);
    form::setEditable(cnpjSindical_, true);
    form::setEditable(valorSindical_, true);
    moveFocus(cnpjSindical_);
    return;
  }
  if (v.isEmpty()) {
    form::setEditable(cnpjCentralizada_, true);
    emp_.set(store::emp::InCentralizada, QString());
    moveFocus(cnpjCentralizada_);
    return;
  }
  // The text "centralizado" stands where checkCnpjCentralizada passes the CNPJ. Any result other
  // than "0000" turns the answer into "2" and sends focus to the union contribution's CNPJ.
  const QString codigo = CriticaCentralizada(tipo_->value(), QStringLiteral("centralizado"), v, false);
  if (codigo != u"0000") {
    shown(codigo);
    cnpjCentralizada_->clear();
    form::setEditable(cnpjCentralizada_, false);
    emp_.set(store::emp::InCentralizada, QStringLiteral("2"));
    centralizada_->setValue(QStringLiteral("2"));
    stop(cnpjSindical_);
  }
  // From here the answer is taken as centralised. The union contribution's CNPJ is emptied and
  // shut, and its amount is shown as "0,00", stored as eight zeros and shut.
  form::setEditable(cnpjCentralizada_, true);
  cnpjSindical_->clear();
  form::setEditable(cnpjSindical_, false);
  valorSindical_->setText(QStringLiteral("0,00"));
  emp_.set(store::emp::VaGlobalSindical, QStringLiteral("00000000"));
  form::setEditable(valorSindical_, false);
  // An empty centralising box is given the inscription's root. For example, inscription
  // 12345678000190 puts 12345678 in it.
  if (isCnpj() && cnpjCentralizada_->digits().isEmpty()) cnpjCentralizada_->setDigits(inscricao().left(8));
  moveFocus(cnpjCentralizada_);
  // The cursor goes to the end, so typing continues after the root.
  cnpjCentralizada_->setCursorPosition(int(cnpjCentralizada_->text().size()));
}

void EstablishmentForm::checkCentralizada() {
  const QString v = centralizada_->value();
  const bool temCnpj = !cnpjCentralizada_->digits().isEmpty();
  // "1" without a CNPJ is refused with 3707. "2" with a CNPJ reopens the box and is refused with
  // 3719. No answer is refused with 3720. Otherwise the box is editable only for "1".
  if (v == u"1" && !temCnpj) refuse(QStringLiteral("3707"), centralizada_);
  if (v == u"2" && temCnpj) {
    form::setEditable(cnpjCentralizada_, true);
    refuse(QStringLiteral("3719"), cnpjCentralizada_);
  }
  if (v.isEmpty()) refuse(QStringLiteral("3720"), centralizada_);
  form::setEditable(cnpjCentralizada_, v == u"1");
}

void EstablishmentForm::checkCnpjCentralizada() {
  const QString cnpj = cnpjCentralizada_->digits();
  if (cnpj.isEmpty()) return;
  // The CNPJ itself is judged first, and it is masked only after it passes.
  require(CriticaCnpjCentralizadora(cnpj, inscricao(), true), cnpjCentralizada_, {"0051", "0050", "3740"});
  cnpjCentralizada_->showMasked(kCnpjMask);
  // While a centralising CNPJ is given, the union contribution's CNPJ must be empty.
  if (!cnpjSindical_->digits().isEmpty()) refuse(QStringLiteral("3695"), cnpjSindical_);
  const QString central = CriticaCentralizada(tipo_->value(), cnpj, centralizada_->value(), false);
  if (central != u"0000") {
    form::setEditable(cnpjCentralizada_, true);
    refuse(central, cnpjCentralizada_);
  }
  // The root must match the inscription's. For example, inscription 12345678000190 accepts only
  // CNPJs starting with 12345678.
  if (cnpj.left(8) != inscricao().left(8)) refuse(QStringLiteral("3740"), cnpjCentralizada_);
}

void EstablishmentForm::checkCnpjEntidade(form::MaskedEdit* field, const QString& kind) {
  const QString cnpj = field->digits();
  if (cnpj.isEmpty()) return;
  // First judged against the establishment's own inscription, then as an entity of its kind.
  require(CriticaCnpjEntidadeProprio(cnpj, inscricao(), 0), field);
  // For the associativa entity, the affiliation answer is judged before the CNPJ.
  if (kind == u"associativa") checkSindicalizada();
  require(CriticaCnpjEntidade(cnpj, kind, 0, true), field, {"0051", "0050"});
  field->showMasked(kCnpjMask);
  // A "0000" result from the employer-entity check ends here. Any other result asks for
  // confirmation, except the union CNPJ kSemRecolhimento, which passes without a question.
  if (CriticaEntidadeEmpregadores(reference(), cnpj) == u"0000") return;
  if (kind == u"sindical") {
    if (cnpj == kSemRecolhimento) return;
    if (!askText(QStringLiteral("Este campo deve ser preenchido obrigatoriamente como CNPJ da entidade sindical "
                                "patronal. Confirma?"))) {
      stop(field);
    }
  } else if (!askText(QStringLiteral("Este campo deve ser preenchido obrigatoriamente com o CNPJ da entidade "
                                     "sindical patronal. Confirma?"))) {
    stop(field);
  }
}

void EstablishmentForm::checkValor(QLineEdit* box, form::MaskedEdit* cnpj) {
  // A blank amount is judged as "0,00".
  if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("0,00"));
  const auto r = declaration::checkAmountBox(box->text());
  if (r.codigo != u"0000") {
    // For results other than 0040 and 0315, the dots are removed from the box before it is
    // refused.
    if (r.codigo != u"0040" && r.codigo != u"0315") box->setText(app::removePontos(box->text()));
    refuse(r.codigo, box);
  }
  // A passing amount is shown in the display form that the check returned.
  box->setText(r.exibicao);
  // A nonzero amount without its entity's CNPJ is refused with code 3744, with focus on the CNPJ
  // box.
  if (box->text() != u"0,00" && cnpj->digits().isEmpty()) refuse(QStringLiteral("3744"), cnpj);
}

void EstablishmentForm::leaveSindicalizada() {
  const QString v = sindicalizada_->value();
  // "2" empties and shuts the associativa pair and sets NoFocus so Tab skips it. "1" reopens the
  // pair for Tab. No answer only clears the stored value, and focus stays on the question.
  if (v == u"2") {
    cnpjAssociativa_->clear();
    valorAssociativa_->clear();
    for (QLineEdit* e : {static_cast<QLineEdit*>(cnpjAssociativa_), valorAssociativa_}) {
      form::setEditable(e, false);
      e->setFocusPolicy(Qt::NoFocus);
    }
    moveFocus(cnpjAssistencial_);
  } else if (v == u"1") {
    for (QLineEdit* e : {static_cast<QLineEdit*>(cnpjAssociativa_), valorAssociativa_}) {
      form::setEditable(e, true);
      e->setFocusPolicy(Qt::StrongFocus);
    }
    moveFocus(cnpjAssociativa_);
  } else {
    emp_.set(store::emp::InSindicalizada, QString());
  }
}

void EstablishmentForm::checkSindicalizada() {
  const QString v = sindicalizada_->value();
  const bool temCnpj = !cnpjAssociativa_->digits().isEmpty();
  // "1" without an associativa CNPJ is refused with 3713. "2" with one reopens the box and is
  // refused with 3756. No answer is refused with 3721 on the first button.
  if (v == u"1" && !temCnpj) refuse(QStringLiteral("3713"), cnpjAssociativa_);
  if (v == u"2" && temCnpj) {
    form::setEditable(cnpjAssociativa_, true);
    cnpjAssociativa_->setFocusPolicy(Qt::StrongFocus);
    refuse(QStringLiteral("3756"), cnpjAssociativa_);
  }
  if (v.isEmpty()) refuse(QStringLiteral("3721"), sindicalizada_->firstButton());
}

void EstablishmentForm::lembreteSimples() {
  const QString natureza = natureza_->digits();
  // No reminder when any union CNPJ is given or the declaration is without employees ("1").
  if (!cnpjSindical_->digits().isEmpty() || !cnpjCentralizada_->digits().isEmpty()) return;
  if (tipoDecl_->value() == u"1") return;
  // Only natureza codes whose first digit is 2, 4 or 5 get the reminder. For example, a code
  // starting with 4 and a Simples answer other than "1" shows notice 3687.
  if (natureza.isEmpty() || !QStringLiteral("245").contains(natureza.at(0))) return;
  if (simples_->value() != u"1") shown(QStringLiteral("3687"));
}

void EstablishmentForm::declarationTypeChosen(const QString& value) {
  emp_.set(store::emp::InVetuNegEstabelecimento, value);
  if (value == u"0") {
    atividade_->setEnabled(false);
  } else {
    atividade_->setEnabled(true);
    if (isCnpj()) {
      // The link is padded to fourteen and its first two characters are dropped: the digits 123
      // become 000000000123.
      const QString codigo =
          CriticaNegativaInscricao(value, tipo_->value(), app::zerosEsquerda(cei_->digits(), 14).mid(2));
      shown(codigo != u"0000" ? codigo : QStringLiteral("1007"));
    } else {
      shown(QStringLiteral("0133"));
    }
    if (NoEmployeesHint::wanted(services().db)) {
      NoEmployeesHint hint(services().db, this);
      services().exec(hint);
    }
  }
  vinculos_->setEnabled(true);
  moveFocus(tipoDecl_);
}

// --- Saving and closing ---------------------------------------------------------------------

bool EstablishmentForm::save(bool fromVinculos) {
  // Without a loaded row nothing is judged or written.
  if (!found_) return false;
  // The checks run in this list's order: the top rows first, then the pages in tab order, then the
  // checks of the whole row.
  const bool passed = runChecks({
      [this] { checkInscricao(); },
      [this] { checkCeiVinculado(); },
      [this] { checkRazao(); },
      [this] { checkUso(); },
      [this] { checkEncerramento(false); },
      [this] { checkLogradouro(); },
      [this] { checkNumero(); },
      [this] { checkComplemento(); },
      [this] { checkBairro(); },
      [this] { checkCep(); },
      [this] { checkMunicipio(); },
      [this] { checkDdd(); },
      [this] { checkTelefone(); },
      [this] { checkEmail(); },
      [this] { checkCnae(false); },
      [this] { checkNatureza(false); },
      [this] { checkProprietarios(); },
      [this] { checkMesDataBase(); },
      [this] { checkPorte(); },
      [this] { checkSimplesPorte(); },
      [this] { checkParticipaPat(); },
      [this] { checkPatVinculos(); },
      [this] {
        // The six percentages are judged one by one, and the set is judged in the next entry.
        for (int i = 0; i < 6; ++i) checkPercentual(i);
      },
      [this] { checkPercentuais(); },
      [this] { checkCentralizada(); },
      [this] { checkCnpjEntidade(cnpjSindical_, QStringLiteral("sindical")); },
      [this] { checkValor(valorSindical_, cnpjSindical_); },
      [this] { checkSindicalizada(); },
      [this] { checkCnpjEntidade(cnpjAssociativa_, QStringLiteral("associativa")); },
      [this] { checkValor(valorAssociativa_, cnpjAssociativa_); },
      [this] { checkValor(valorAssistencial_, cnpjAssistencial_); },
      [this] { checkValor(valorConfederativa_, cnpjConfederativa_); },
      [this] { checkCnpjEntidade(cnpjAssistencial_, QStringLiteral("assistencial")); },
      [this] { checkCnpjEntidade(cnpjConfederativa_, QStringLiteral("confederativa")); },
      [this] { checkCnpjCentralizada(); },
      [this] { lembreteSimples(); },
      [this] {
        // Last comes the declaration type against the inscription and the linked CEI, padded as in
        // declarationTypeChosen.
        require(
            CriticaNegativaInscricao(tipoDecl_->value(), tipo_->value(), app::zerosEsquerda(cei_->digits(), 14).mid(2)),
            tipoDecl_);
      },
  });
  if (!passed) return false;
  return writeRow(fromVinculos);
}

bool EstablishmentForm::writeRow(bool fromVinculos) {
  const QString negativa = tipoDecl_->value();
  // The links are recounted at save time, not taken from load.
  links_ = store::countLinks(services().db, key_);
  // Links are deleted only for a declaration without employees ("1") that still has links. Notice
  // 1005 is shown, and an answer of kMrNo cancels the save with nothing written.
  const bool deleteLinks = negativa == u"1" && links_ > 0;
  if (deleteLinks && shown(QStringLiteral("1005")) == app::kMrNo) return false;
  // When the links are deleted, both counts become 0 for the row; otherwise the foreign links are
  // recounted.
  foreignLinks_ = deleteLinks ? 0 : store::countForeignLinks(services().db, key_);
  if (deleteLinks) links_ = 0;

  const QString cei = cei_->digits().trimmed();
  // An empty link is stored as fourteen zeros; any other link is padded to fourteen.
  emp_.set(store::emp::CoCgcVinculado, cei.isEmpty() ? QStringLiteral("00000000000000") : app::zerosEsquerda(cei, 14));
  emp_.set(store::emp::NoRazaoEstabelecimento, razao_->text().trimmed());
  emp_.set(store::emp::TxUsoEstabelecimento, uso_->text());
  emp_.set(store::emp::InInscrEstabelecimento, tipo_->value());
  emp_.set(store::emp::InVetuNegEstabelecimento, negativa);
  emp_.set(store::emp::EdEstabelecimento, logradouro_->text());
  emp_.set(store::emp::NuEnderecoEstabelecimento, app::zerosEsquerda(numeroEnd_->text().trimmed(), 6));
  emp_.set(store::emp::TxComplemEstabelecimento, complemento_->text());
  emp_.set(store::emp::NoBairroEstabelecimento, bairro_->text());
  emp_.set(store::emp::CoCepEstabelecimento, cep_->digits());
  emp_.set(store::emp::CoMunicipio, municipio_->digits());
  emp_.set(store::emp::NuDDD, ddd_->text().trimmed());
  emp_.set(store::emp::NuTelefone, telefone_->text().trimmed());
  emp_.set(store::emp::TxEmailEstabelecimento, email_->text().trimmed());
  emp_.set(store::emp::CoCnae2, cnae_->digits());
  emp_.set(store::emp::CoNaturezaJuridica, natureza_->digits());
  emp_.set(store::emp::NuProprietEstabelecimento, app::zerosEsquerda(proprietarios_->text().trimmed(), 2));
  emp_.set(store::emp::MeDataBase, app::zerosEsquerda(mes_->text().trimmed(), 2));
  emp_.set(store::emp::InEncerramentoAtividade, encerrou_->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
  emp_.set(store::emp::DaEncerramentoAtividade, dataEnc_->digits());
  // With no size checked, the stored size is kept, such as the "4" stored on entering the group.
  if (!porte_->value().isEmpty()) emp_.set(store::emp::InPorte, porte_->value());
  // A shut Simples group keeps the stored "2" set on entering the size or by applySizeRules.
  if (simples_->isEnabled()) emp_.set(store::emp::InOptanteSimples, simples_->value());
  emp_.set(store::emp::InParticipaPAT, pat_->value());
  emp_.set(store::emp::NuVinculoPatMaior5, app::zerosEsquerda(patMaior5_->text().trimmed(), 6));
  emp_.set(store::emp::NuVinculoPatMenor5, app::zerosEsquerda(patMenor5_->text().trimmed(), 6));
  for (int i = 0; i < 6; ++i) emp_.set(kPercentFields[i], app::zerosEsquerda(percentuais_[i]->text().trimmed(), 3));
  emp_.set(store::emp::InCentralizada, centralizada_->value());
  emp_.set(store::emp::CoCNPJCentralizada, cnpjCentralizada_->digits());
  emp_.set(store::emp::CoCNPJSindical, cnpjSindical_->digits());
  emp_.set(store::emp::CoCNPJAssociativa, cnpjAssociativa_->digits());
  emp_.set(store::emp::CoCNPJAssistencial, cnpjAssistencial_->digits());
  emp_.set(store::emp::CoCNPJConfederativa, cnpjConfederativa_->digits());
  // Each amount is turned from its display text back into the stored form by storedAmount.
  emp_.set(store::emp::VaGlobalSindical, declaration::storedAmount(valorSindical_->text()));
  emp_.set(store::emp::VaGlobalAssociativa, declaration::storedAmount(valorAssociativa_->text()));
  emp_.set(store::emp::VaGlobalAssistencial, declaration::storedAmount(valorAssistencial_->text()));
  emp_.set(store::emp::VaGlobalConfederativa, declaration::storedAmount(valorConfederativa_->text()));
  // The counts are stored zero-padded, the links to six digits and the foreign links to five: 42
  // links become 000042.
  emp_.set(store::emp::NuVinculosEstabelecimento, app::zerosEsquerda(QString::number(links_), 6));
  emp_.set(store::emp::NuEstrangeirosEstabelec, app::zerosEsquerda(QString::number(foreignLinks_), 5));
  // A blank activity is stored as "1".
  emp_.set(store::emp::InAtividadeAnoBase, atividade_->value().isEmpty() ? QStringLiteral("1") : atividade_->value());
  // Any affiliation answer other than "1" is stored as "2", an unanswered one included.
  emp_.set(store::emp::InSindicalizada, sindicalizada_->value() == u"1" ? QStringLiteral("1") : QStringLiteral("2"));
  emp_.set(store::emp::InOpcaoAberta, QStringLiteral("0"));
  store::saveEstablishment(services().db, emp_, deleteLinks);

  // For a declaration with employees, the key and a few values are handed over and the outcome is
  // Employees. Without employees, saving from Vínculos ends with Done and saving from Ok ends with
  // ShowList.
  if (negativa != u"1") {
    auto& current = handedOver_;
    current.anBase = key_.anBase;
    current.inscricao = key_.inscricao;
    current.prefixo = key_.prefixo;
    current.razao = emp_.value(store::emp::NoRazaoEstabelecimento);
    current.tipoInscricao = emp_.value(store::emp::InInscrEstabelecimento);
    // Set when the closure is ticked and the stored date's year equals the following year.
    current.encerraAnoSeguinte = emp_.value(store::emp::InEncerramentoAtividade) == u"1" &&
                                 emp_.value(store::emp::DaEncerramentoAtividade).mid(4, 4) == QString::number(app::kAnoSeguinte);
    // Set when the key's base year equals the current base-year text.
    current.anoCorrente = key_.anBase == app::kAnoBaseTexto;
    outcome_ = Outcome::Employees;
  } else {
    outcome_ = fromVinculos ? Outcome::Done : Outcome::ShowList;
  }
  accept();
  return true;
}

void EstablishmentForm::cancel() {
  // Declining keeps the dialog open and puts the focus on the company name.
  if (!askText(QStringLiteral("As informações não salvas serão perdidas. Deseja sair?"))) {
    moveFocus(razao_);
    return;
  }
  // A new row is deleted only if load found it.
  if (isNew_ && found_) store::deleteEstablishmentRow(services().db, key_);
  // The list is shown when any establishment remains in the database; otherwise the outcome is
  // Done.
  outcome_ = store::anyEstablishment(services().db) ? Outcome::ShowList : Outcome::Done;
  // QDialog::reject is called directly, because this class's reject calls cancel and would ask the
  // question again.
  QDialog::reject();
}

void EstablishmentForm::reject() {
  // Esc asks like "&Cancelar": the changes are not dropped without a word.
  cancel();
}

void EstablishmentForm::done(int result) {
  // Only a loaded row that still exists has its in-use marker cleared, since cancel may have just
  // deleted a new row.
  if (found_ && store::findEstablishment(services().db, key_)) {
    store::setInUseMarker(services().db, key_, QString());
  }
  FormDialog::done(result);
}

}  // namespace paveno::entry
