#include "consult/consultscreens.h"

#include "analysis/analiseestrutura.h"
#include "app/format.h"
#include "app/sharedvalues.h"
#include "reports/screens/printwizard.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace paveno::consult {

namespace {

using store::Record;

analysis::FileScreenServices& registered() {
  static analysis::FileScreenServices services;
  return services;
}

// --- display rules ---

bool vazioOuZeros(const QString& s) {
  const QString t = s.trimmed();
  return t.isEmpty() || t.count(QLatin1Char('0')) == t.size();
}

QString semZerosEsquerda(const QString& s) {
  const QString t = s.trimmed();
  return app::soDigitos(t) ? app::tiraZerosEsquerda(t) : t;
}

QString dataExibida(const QString& s) { return vazioOuZeros(s) ? QString() : app::dataParaExibicao(s); }

QString ddmm(const QString& s) {
  if (vazioOuZeros(s) || s.size() != 4) return QString();
  return s.left(2) + QLatin1Char('/') + s.mid(2);
}

QString valor(const QString& s) {
  // An amount the file left empty is shown as the nine zeros of an empty field.
  if (s.trimmed().isEmpty()) return QStringLiteral("000000000");
  return app::valorParaExibicao(s);
}

QString simNao(const QString& s) {
  if (s == u"1") return QStringLiteral("Sim");
  if (s == u"2") return QStringLiteral("Não");
  return QString();
}

QString comNome(const QString& codigo, const QString& nome) {
  if (codigo.trimmed().isEmpty()) return QString();
  return nome.trimmed().isEmpty() ? codigo : codigo + QStringLiteral(" - ") + nome.trimmed();
}

QString cnpj(const QString& s) {
  return vazioOuZeros(s) ? QString() : app::inscricaoParaExibicao(s, QStringLiteral("1"));
}

QString ceiVinculado(const QString& s) {
  return vazioOuZeros(s) ? QString() : app::inscricaoParaExibicao(s, QStringLiteral("3"));
}

// Inscription of an establishment by its type: "1" CNPJ, "2" or "3" CEI, else as stored.
QString inscricaoEstabelecimento(const QString& inscricao, const QString& tipo) {
  if (tipo == u"2") return app::inscricaoParaExibicao(inscricao, QStringLiteral("3"));
  return app::inscricaoParaExibicao(inscricao, tipo);
}

QString porte(const Record& r) {
  using namespace store::emp;
  const QString p = r.value(InPorte);
  QString t = p == u"1"   ? QStringLiteral("Microempresa")
              : p == u"2" ? QStringLiteral("Pequeno Porte")
              : p == u"3" ? QStringLiteral("Outros")
                          : QStringLiteral(" ");
  if (r.value(InOptanteSimples) == u"1") t += QStringLiteral(" e Opta pelo Simples");
  return t;
}

std::optional<Record> porRowid(const QSqlDatabase& db, const store::TableDef& t, qint64 rowid) {
  QSqlQuery q = store::run(db, store::selectAllSql(t) + QStringLiteral(" where rowid = ?"), {rowid});
  if (!q.next()) return std::nullopt;
  return store::recordFromQuery(t, q);
}

// A query model whose columns are shown through their own formatting.
class FormattedModel : public QSqlQueryModel {
 public:
  using Format = std::function<QString(const QSqlRecord&, int column)>;
  FormattedModel(Format format, QObject* parent) : QSqlQueryModel(parent), format_(std::move(format)) {}
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QSqlQueryModel::data(index, role);
    return format_(record(index.row()), index.column());
  }

 private:
  Format format_;
};

// A grid reads its rows as it scrolls, so its query must be able to move back: the store's
// queries are forward-only. Values are bound by name.
QSqlQuery consultaDaGrade(const QSqlDatabase& db, const QString& sql, const QList<QPair<QString, QString>>& valores) {
  QSqlQuery q(db);
  q.setForwardOnly(false);
  if (!q.prepare(sql)) throw store::storageError(q.lastError(), sql);
  for (const auto& [nome, v] : valores) q.bindValue(nome, v);
  if (!q.exec()) throw store::storageError(q.lastError(), sql);
  return q;
}

QTableView* grade(QWidget* parent) {
  auto* g = new QTableView(parent);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->setVisible(false);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

QString referencia(const store::ReferenceLookup& ref, const char* tabela, const QString& codigo, const char* campo) {
  const auto row = ref.find(QLatin1String(tabela), codigo);
  return row ? row->value(QLatin1String(campo)) : QString();
}

}  // namespace

// --- DetailPage ---

DetailPage::DetailPage(QWidget* parent) : QWidget(parent) { new QFormLayout(this); }

void DetailPage::add(const QString& caption, Value value) {
  auto* edit = new QLineEdit(this);
  edit->setReadOnly(true);
  edit->setObjectName(caption);
  static_cast<QFormLayout*>(layout())->addRow(caption, edit);
  fields_.emplace_back(caption, std::move(value));
  edits_.push_back(edit);
}

void DetailPage::load(const Record& row) {
  for (size_t i = 0; i < fields_.size(); ++i) {
    edits_[i]->setText(fields_[i].second(row));
    edits_[i]->setCursorPosition(0);
  }
}

QString DetailPage::shown(const QString& caption) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].first == caption) return edits_[i]->text();
  }
  return QString();
}

// --- ConsultScreen ---

ConsultScreen::ConsultScreen(const analysis::FileScreenServices& services, const QString& name, const QString& title,
                             QWidget* parent)
    : QDialog(parent), s_(services.withDefaults()) {
  setObjectName(name);
  setWindowTitle(title);
  resize(720, 520);
}

QPushButton* ConsultScreen::addButton(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setAutoDefault(false);
  return b;
}

QPushButton* ConsultScreen::button(const QString& text) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// The next screen opens over this one, which stays running beneath it: hiding a dialog would
// end its exec(), and "&Voltar" on the next one must come back here.
void ConsultScreen::openNext(QDialog& next) {
  if (s_.exec(next) == kCloseAll) done(kCloseAll);
}

// --- fmConsulta01 ---

ResponsibleScreen::ResponsibleScreen(const analysis::FileScreenServices& services, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta01"), QStringLiteral("Consulta Arquivo VETU"), parent) {
  using namespace store::resp;
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Dados do Responsável"), this));
  page_ = new DetailPage(this);
  page_->add(QStringLiteral("Inscrição CNPJ/CEI/CPF"), [](const Record& r) -> QString {
    return app::inscricaoParaExibicao(r.value(CoCgcCeiResponsavel), r.value(InInscrResponsavel));
  });
  page_->add(QStringLiteral("Razão Social/Nome"),
             [](const Record& r) -> QString { return r.value(NoResponsavelArquivo); });
  page_->add(QStringLiteral("Telefone p/contato"), [](const Record& r) -> QString {
    QString t;
    if (!vazioOuZeros(r.value(NuFoneDDD)))
      t = QLatin1Char('(') + semZerosEsquerda(r.value(NuFoneDDD)) + QLatin1Char(')');
    if (!vazioOuZeros(r.value(NuFoneAssinante))) t += app::telefoneParaExibicao(r.value(NuFoneAssinante).trimmed());
    return t;
  });
  page_->add(QStringLiteral("Logradouro (rua,avenida, praça,...)"),
             [](const Record& r) -> QString { return r.value(EdLogradouroRespArquivo); });
  page_->add(QStringLiteral("Número"),
             [](const Record& r) -> QString { return semZerosEsquerda(r.value(NuLogradouroRespArquivo)); });
  page_->add(QStringLiteral("Complemento"),
             [](const Record& r) -> QString { return r.value(TxComplementoRespArquivo); });
  page_->add(QStringLiteral("Bairro"), [](const Record& r) -> QString { return r.value(NoBairroRespArquivo); });
  page_->add(QStringLiteral("CEP"), [](const Record& r) -> QString { return r.value(CoCepRespArquivo); });
  page_->add(QStringLiteral("Cód. munic."), [](const Record& r) -> QString { return r.value(CoMunicipioRespArquivo); });
  page_->add(QStringLiteral("Nome do município"),
             [](const Record& r) -> QString { return r.value(NoMunicipioRespArquivo); });
  page_->add(QStringLiteral("UF"), [](const Record& r) -> QString { return r.value(SgUfRespArquivo); });
  page_->add(QStringLiteral("E-mail"), [](const Record& r) -> QString { return r.value(TxEMailRespArquivo); });
  page_->add(QStringLiteral("Nome Responsável"),
             [](const Record& r) -> QString { return r.value(NoResponsavelDeclaracao); });
  page_->add(QStringLiteral("CPF Responsável"), [](const Record& r) -> QString {
    return vazioOuZeros(r.value(CoCpfResponsavel))
               ? QString()
               : app::inscricaoParaExibicao(r.value(CoCpfResponsavel), QStringLiteral("4"));
  });
  v->addWidget(page_);
  auto* retificacao = new QWidget(this);
  auto* rv = new QVBoxLayout(retificacao);
  rv->addWidget(new QLabel(QStringLiteral("Retificação de declaração"), retificacao));
  auto* marca = new QCheckBox(QStringLiteral("Estabelecimentos no arquivo  estão sendo retificados."), retificacao);
  marca->setObjectName(QStringLiteral("cbRetificacao"));
  marca->setEnabled(false);
  rv->addWidget(marca);
  auto* datas = new DetailPage(retificacao);
  datas->add(QStringLiteral("Data da retificação"), [](const Record& r) -> QString {
    return r.value(DaRetificacao) == u"00000000" ? QString() : app::dataParaExibicao(r.value(DaRetificacao));
  });
  datas->add(QStringLiteral("CREA Retificado"), [](const Record& r) -> QString {
    return r.value(CoCrea) == u"000000000000" ? QString() : r.value(CoCrea);
  });
  rv->addWidget(datas);
  v->addWidget(retificacao);
  auto* botoes = new QHBoxLayout;
  auto* conteudo = addButton(QStringLiteral("&Conteúdo do arquivo"), this);
  auto* relatorio = addButton(QStringLiteral("&Relatório"), this);
  auto* fechar = addButton(QStringLiteral("&Fechar"), this);
  botoes->addWidget(conteudo);
  botoes->addWidget(relatorio);
  botoes->addStretch(1);
  botoes->addWidget(fechar);
  v->addLayout(botoes);

  if (const auto resp = store::firstRecord(s_.db, store::te8Resp())) {
    page_->load(*resp);
    datas->load(*resp);
    marca->setChecked(resp->flag(InRetificacao));
  }
  connect(conteudo, &QPushButton::clicked, this, [this] {
    EstablishmentListScreen lista(s_, parentWidget());
    openNext(lista);
  });
  // The declaration report of the file: the print wizard over the staging tables, with the
  // receipt code of the file as it was when the consultation opened (the wizard drops the shared
  // one when it is cancelled).
  connect(relatorio, &QPushButton::clicked, this, [this, crea = app::shared().codigoRecibo] {
    reports::PrintWizardSetup setup;
    setup.db = s_.db;
    setup.catalogue = s_.catalogue;
    setup.ui = s_.ui;
    setup.tabelas = reports::TabelasDeclaracao::arquivoCarregado();
    setup.coCrea = crea;
    if (s_.showReport) setup.preview = s_.showReport;
    reports::openPrintWizard(this, std::move(setup), reports::PrintWizard::Tipo);
  });
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
}

// --- fmConsulta02 ---

EstablishmentListScreen::EstablishmentListScreen(const analysis::FileScreenServices& services, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta02"),
                    QStringLiteral("Consulta Arquivo Vetu - Seleção de Estabelecimento"), parent) {
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Declaração do Ano-Base ") + app::kAnoBaseTexto, this));
  grid_ = grade(this);
  grid_->setObjectName(QStringLiteral("dbgEstabelecimentos"));
  model_ = new FormattedModel(
      [](const QSqlRecord& r, int c) -> QString {
        const QString campo = r.value(c).toString();
        switch (c) {
          case 1:
            return inscricaoEstabelecimento(campo, r.value(6).toString());
          case 4:
            return ceiVinculado(campo);
          default:
            return campo;
        }
      },
      this);
  model_->setQuery(consultaDaGrade(s_.db,
                                   QStringLiteral("select rowid, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, "
                                                  "NoRazaoEstabelecimento, CoCgcVinculado, NuVinculosEstabelecimento, "
                                                  "InInscrEstabelecimento from Te8Emp order by rowid"),
                                   {}));
  const char* titulos[] = {"", "CNPJ/CEI", "Prefixo", "Razão Social", "CEI Vinculado", "Núm. Vínculos"};
  for (int i = 1; i < 6; ++i) model_->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
  grid_->setModel(model_);
  grid_->hideColumn(0);
  grid_->hideColumn(6);
  grid_->resizeColumnsToContents();
  if (model_->rowCount() > 0) grid_->selectRow(0);
  v->addWidget(grid_, 1);
  auto* botoes = new QHBoxLayout;
  auto* consultar = addButton(QStringLiteral("&Consultar"), this);
  auto* voltar = addButton(QStringLiteral("&Voltar"), this);
  auto* fechar = addButton(QStringLiteral("&Fechar"), this);
  botoes->addWidget(consultar);
  botoes->addStretch(1);
  botoes->addWidget(voltar);
  botoes->addWidget(fechar);
  v->addLayout(botoes);
  connect(consultar, &QPushButton::clicked, this, &EstablishmentListScreen::consult);
  connect(grid_, &QTableView::doubleClicked, this, &EstablishmentListScreen::consult);
  connect(voltar, &QPushButton::clicked, this, [this] { done(kBack); });
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
}

void EstablishmentListScreen::consult() {
  while (model_->canFetchMore()) model_->fetchMore();
  const int linha = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
  if (model_->rowCount() == 0) return;
  std::vector<qint64> rowids;
  rowids.reserve(size_t(model_->rowCount()));
  for (int i = 0; i < model_->rowCount(); ++i) rowids.push_back(model_->record(i).value(0).toLongLong());
  EstablishmentScreen tela(s_, std::move(rowids), linha, parentWidget());
  openNext(tela);
}

// --- fmConsulta03 ---

EstablishmentScreen::EstablishmentScreen(const analysis::FileScreenServices& services, std::vector<qint64> rowids,
                                         int current, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta03"), QStringLiteral("Consulta Estabelecimento"), parent),
      rowids_(std::move(rowids)) {
  using namespace store::emp;
  auto* v = new QVBoxLayout(this);
  header_ = new QLabel(this);
  header_->setObjectName(QStringLiteral("lbCabecalho"));
  v->addWidget(header_);
  tabs_ = new QTabWidget(this);
  const store::ReferenceLookup* ref = s_.reference;
  const auto pagina = [this](const QString& titulo) {
    auto* p = new DetailPage(tabs_);
    tabs_->addTab(p, titulo);
    pages_.push_back(p);
    return p;
  };
  DetailPage* id = pagina(QStringLiteral("Identificação"));
  id->add(QStringLiteral("CNPJ/CEI"), [](const Record& r) -> QString {
    return inscricaoEstabelecimento(r.value(CoCgcCeiEstabelecimento), r.value(InInscrEstabelecimento));
  });
  id->add(QStringLiteral("Prefixo"), [](const Record& r) -> QString { return r.value(NuPrefixoEstabelecimento); });
  id->add(QStringLiteral("Razão Social"), [](const Record& r) -> QString { return r.value(NoRazaoEstabelecimento); });
  id->add(QStringLiteral("CEI Vinculado"),
          [](const Record& r) -> QString { return ceiVinculado(r.value(CoCgcVinculado)); });
  id->add(QStringLiteral("Tipo de declaração"), [](const Record& r) -> QString {
    return r.value(InVetuNegEstabelecimento) == u"0" ? QStringLiteral("VETU com Empregados")
                                                     : QStringLiteral("VETU sem Empregados");
  });
  id->add(QStringLiteral("Porte"), porte);
  id->add(QStringLiteral("Encerramento"), [](const Record& r) -> QString {
    return r.value(InEncerramentoAtividade) == u"1"
               ? QStringLiteral("Encerrou as Atividades: ") + app::dataParaExibicao(r.value(DaEncerramentoAtividade))
               : QString();
  });
  id->add(QStringLiteral("Núm. Vínculos"),
          [](const Record& r) -> QString { return semZerosEsquerda(r.value(NuVinculosEstabelecimento)); });
  DetailPage* end = pagina(QStringLiteral("Endereço e Contato"));
  end->add(QStringLiteral("Logradouro"), [](const Record& r) -> QString { return r.value(EdEstabelecimento); });
  end->add(QStringLiteral("Número"),
           [](const Record& r) -> QString { return semZerosEsquerda(r.value(NuEnderecoEstabelecimento)); });
  end->add(QStringLiteral("Complemento"), [](const Record& r) -> QString { return r.value(TxComplemEstabelecimento); });
  end->add(QStringLiteral("Bairro"), [](const Record& r) -> QString { return r.value(NoBairroEstabelecimento); });
  end->add(QStringLiteral("CEP"), [](const Record& r) -> QString { return r.value(CoCepEstabelecimento); });
  end->add(QStringLiteral("Município"),
           [](const Record& r) -> QString { return comNome(r.value(CoMunicipio), r.value(NoMunicEstabelecimento)); });
  end->add(QStringLiteral("UF"), [](const Record& r) -> QString { return r.value(SgUf); });
  end->add(QStringLiteral("Telefone"), [](const Record& r) -> QString {
    QString t;
    if (!vazioOuZeros(r.value(NuDDD))) t = QLatin1Char('(') + semZerosEsquerda(r.value(NuDDD)) + QLatin1Char(')');
    if (!vazioOuZeros(r.value(NuTelefone))) t += app::telefoneParaExibicao(r.value(NuTelefone).trimmed());
    return t;
  });
  end->add(QStringLiteral("E-mail"), [](const Record& r) -> QString { return r.value(TxEmailEstabelecimento); });
  DetailPage* atv = pagina(QStringLiteral("Atividade"));
  atv->add(QStringLiteral("CNAE"), [ref](const Record& r) -> QString {
    const QString nome =
        r.value(TxtCnae).isEmpty() ? referencia(*ref, "tb8Cnae", r.value(CoCnae2), "NoCnae") : r.value(TxtCnae);
    return comNome(r.value(CoCnae2), nome);
  });
  atv->add(QStringLiteral("Natureza Jurídica"), [ref](const Record& r) -> QString {
    const QString nome = r.value(TxtNatJur).isEmpty()
                             ? referencia(*ref, "tb8NATJU", r.value(CoNaturezaJuridica), "NoNaturezaJuridica")
                             : r.value(TxtNatJur);
    return comNome(r.value(CoNaturezaJuridica), nome);
  });
  atv->add(QStringLiteral("Proprietários"),
           [](const Record& r) -> QString { return semZerosEsquerda(r.value(NuProprietEstabelecimento)); });
  atv->add(QStringLiteral("Data-base"),
           [](const Record& r) -> QString { return app::mesPorExtenso(r.value(MeDataBase)); });
  atv->add(QStringLiteral("Atividade no ano-base"),
           [](const Record& r) -> QString { return simNao(r.value(InAtividadeAnoBase)); });
  atv->add(QStringLiteral("Centralizada"), [](const Record& r) -> QString { return simNao(r.value(InCentralizada)); });
  atv->add(QStringLiteral("CNPJ da centralizadora"),
           [](const Record& r) -> QString { return cnpj(r.value(CoCNPJCentralizada)); });
  atv->add(QStringLiteral("Sindicalizada"),
           [](const Record& r) -> QString { return simNao(r.value(InSindicalizada)); });
  DetailPage* pat = pagina(QStringLiteral("PAT"));
  pat->add(QStringLiteral("PAT"), [](const Record& r) -> QString {
    return r.value(InParticipaPAT) == u"1" ? QStringLiteral("Participa do PAT")
                                           : QStringLiteral("Não Participa do PAT");
  });
  pat->add(QStringLiteral("Vínculos até 5 salários mínimos"),
           [](const Record& r) -> QString { return semZerosEsquerda(r.value(NuVinculoPatMenor5)); });
  pat->add(QStringLiteral("Vínculos acima de 5 salários mínimos"),
           [](const Record& r) -> QString { return semZerosEsquerda(r.value(NuVinculoPatMaior5)); });
  const std::pair<const char*, FieldId> percentuais[] = {
      {"Administração de cozinha (%)", PoAdmCozinha}, {"Serviço próprio (%)", PoServicoProprio},
      {"Refeição-convênio (%)", PoRefeicaoConvenio},  {"Refeições transportadas (%)", PoRefeicaoTransportadora},
      {"Cesta de alimentos (%)", PoCestaAlimento},    {"Alimentação-convênio (%)", PoAlimentacaoConvenio}};
  for (const auto& [titulo, campo] : percentuais) {
    const FieldId f = campo;
    pat->add(QString::fromUtf8(titulo), [f](const Record& r) -> QString { return semZerosEsquerda(r.value(f)); });
  }
  DetailPage* sind = pagina(QStringLiteral("Contribuições Sindicais"));
  const std::tuple<const char*, FieldId, FieldId> contribuicoes[] = {
      {"Associativa", CoCNPJAssociativa, VaGlobalAssociativa},
      {"Sindical", CoCNPJSindical, VaGlobalSindical},
      {"Assistencial", CoCNPJAssistencial, VaGlobalAssistencial},
      {"Confederativa", CoCNPJConfederativa, VaGlobalConfederativa}};
  for (const auto& [titulo, cnpjCampo, valorCampo] : contribuicoes) {
    const FieldId c = cnpjCampo;
    const FieldId va = valorCampo;
    sind->add(QStringLiteral("CNPJ ") + QString::fromUtf8(titulo),
              [c](const Record& r) -> QString { return cnpj(r.value(c)); });
    sind->add(QStringLiteral("Valor ") + QString::fromUtf8(titulo),
              [va](const Record& r) -> QString { return valor(r.value(va)); });
  }
  v->addWidget(tabs_, 1);
  auto* botoes = new QHBoxLayout;
  auto* anterior = addButton(QStringLiteral("< &Anterior"), this);
  auto* proximo = addButton(QStringLiteral("&Próximo >"), this);
  auto* empregados = addButton(QStringLiteral("&Empregados"), this);
  auto* voltar = addButton(QStringLiteral("&Voltar"), this);
  auto* fechar = addButton(QStringLiteral("&Fechar"), this);
  botoes->addWidget(anterior);
  botoes->addWidget(proximo);
  botoes->addWidget(empregados);
  botoes->addStretch(1);
  botoes->addWidget(voltar);
  botoes->addWidget(fechar);
  v->addLayout(botoes);
  connect(anterior, &QPushButton::clicked, this, [this] { showRow(current_ - 1); });
  connect(proximo, &QPushButton::clicked, this, [this] { showRow(current_ + 1); });
  connect(empregados, &QPushButton::clicked, this, [this] {
    LinkListScreen lista(s_, *row_, parentWidget());
    openNext(lista);
  });
  connect(voltar, &QPushButton::clicked, this, [this] { done(kBack); });
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
  showRow(current);
}

void EstablishmentScreen::showRow(int index) {
  using namespace store::emp;
  if (index < 0 || index >= int(rowids_.size())) return;
  row_ = porRowid(s_.db, store::te8Emp(), rowids_[size_t(index)]);
  if (!row_) return;
  current_ = index;
  for (DetailPage* p : pages_) p->load(*row_);
  const QString encerramento = row_->value(DaEncerramentoAtividade);
  const bool antecipacao = encerramento.size() == 8 && encerramento.mid(4).toInt() == app::kAnoSeguinte;
  header_->setText(antecipacao ? QString(QStringLiteral("Antecipação Ano-Base ") + QString::number(app::kAnoSeguinte))
                               : QString(QStringLiteral("Declaração Ano-Base ") + app::kAnoBaseTexto));
  button(QStringLiteral("< &Anterior"))->setEnabled(index > 0);
  button(QStringLiteral("&Próximo >"))->setEnabled(index + 1 < int(rowids_.size()));
  button(QStringLiteral("&Empregados"))
      ->setEnabled(row_->value(InVetuNegEstabelecimento) != u"1" &&
                   semZerosEsquerda(row_->value(NuVinculosEstabelecimento)) != u"0" &&
                   !row_->value(NuVinculosEstabelecimento).trimmed().isEmpty());
}

// --- fmConsulta04 ---

LinkListScreen::LinkListScreen(const analysis::FileScreenServices& services, const Record& establishment,
                               QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta04"),
                    QStringLiteral("Consulta Arquivo Vetu - Seleção de Empregados/Servidores"), parent),
      establishment_(establishment) {
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Selecione o Empregado/Servidor para Consulta"), this));
  auto* ordem = new QHBoxLayout;
  ordem->addWidget(new QLabel(QStringLiteral("Classificação"), this));
  auto* porPis = new QRadioButton(QStringLiteral("Código PIS/PASEP"), this);
  byName_ = new QRadioButton(QStringLiteral("Nome do empregado/servidor"), this);
  porPis->setChecked(true);
  auto* grupo = new QButtonGroup(this);
  grupo->addButton(porPis);
  grupo->addButton(byName_);
  ordem->addWidget(porPis);
  ordem->addWidget(byName_);
  ordem->addStretch(1);
  v->addLayout(ordem);
  grid_ = grade(this);
  grid_->setObjectName(QStringLiteral("dbgVinculos"));
  model_ = new FormattedModel(
      [](const QSqlRecord& r, int c) -> QString {
        const QString campo = r.value(c).toString();
        switch (c) {
          case 1:
            return app::pisParaExibicao(campo);
          case 2:
          case 4:
            return dataExibida(campo);
          default:
            return campo;
        }
      },
      this);
  grid_->setModel(model_);
  v->addWidget(grid_, 1);
  auto* botoes = new QHBoxLayout;
  auto* consultar = addButton(QStringLiteral("&Consultar"), this);
  auto* voltar = addButton(QStringLiteral("&Voltar"), this);
  auto* fechar = addButton(QStringLiteral("&Fechar"), this);
  botoes->addWidget(consultar);
  botoes->addStretch(1);
  botoes->addWidget(voltar);
  botoes->addWidget(fechar);
  v->addLayout(botoes);
  reload();
  connect(byName_, &QRadioButton::toggled, this, &LinkListScreen::reload);
  connect(consultar, &QPushButton::clicked, this, &LinkListScreen::consult);
  connect(grid_, &QTableView::doubleClicked, this, &LinkListScreen::consult);
  connect(voltar, &QPushButton::clicked, this, [this] { done(kBack); });
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
}

void LinkListScreen::reload() {
  using namespace store::emp;
  const QString prefixo = establishment_.value(NuPrefixoEstabelecimento);
  // A blank prefix is kept as a null by some software and as blanks by others.
  QString sql = QStringLiteral(
      "select rowid, CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, DaNascimentoEmpregado from te8Vinc "
      "where AnBase = :AnBase and CoCgcCeiEstabelecimento = :CoCgcCeiEstabelecimento ");
  sql += prefixo.trimmed().isEmpty()
             ? QStringLiteral("and (NuPrefixoEstabelecimento is null or trim(NuPrefixoEstabelecimento) = '') ")
             : QStringLiteral("and NuPrefixoEstabelecimento = :NuPrefixoEstabelecimento ");
  sql += byName_->isChecked() ? QStringLiteral("Order by NoEmpregado") : QStringLiteral("Order by CoPisPasepEmpregado");
  QList<QPair<QString, QString>> valores{
      {QStringLiteral(":AnBase"), establishment_.value(AnBase)},
      {QStringLiteral(":CoCgcCeiEstabelecimento"), establishment_.value(CoCgcCeiEstabelecimento)}};
  if (!prefixo.trimmed().isEmpty()) valores.append({QStringLiteral(":NuPrefixoEstabelecimento"), prefixo});
  model_->setQuery(consultaDaGrade(s_.db, sql, valores));
  const char* titulos[] = {"", "PIS/PASEP", "Data Admissão", "Nome Empregado/Servidor", "Data Nascimento"};
  for (int i = 1; i < 5; ++i) model_->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
  grid_->hideColumn(0);
  grid_->resizeColumnsToContents();
  if (model_->rowCount() > 0) grid_->selectRow(0);
}

void LinkListScreen::consult() {
  if (model_->rowCount() == 0) return;
  const int linha = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
  LinkScreen tela(s_, model_, linha, parentWidget());
  openNext(tela);
}

// --- fmConsulta05 ---

LinkScreen::LinkScreen(const analysis::FileScreenServices& services, QSqlQueryModel* list, int current, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta05"), QStringLiteral("Consulta Empregados/Servidores"), parent),
      list_(list) {
  using namespace store::vinc;
  auto* v = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  const store::ReferenceLookup* ref = s_.reference;
  const auto pagina = [this](const QString& titulo) {
    auto* p = new DetailPage;
    auto* rolagem = new QScrollArea(tabs_);
    rolagem->setWidget(p);
    rolagem->setWidgetResizable(true);
    tabs_->addTab(rolagem, titulo);
    pages_.push_back(p);
    return p;
  };
  DetailPage* cad = pagina(QStringLiteral("Dados Cadastrais"));
  cad->add(QStringLiteral("PIS/PASEP"),
           [](const Record& r) -> QString { return app::pisParaExibicao(r.value(CoPisPasepEmpregado)); });
  cad->add(QStringLiteral("Nome"), [](const Record& r) -> QString { return r.value(NoEmpregado); });
  cad->add(QStringLiteral("Data de nascimento"),
           [](const Record& r) -> QString { return dataExibida(r.value(DaNascimentoEmpregado)); });
  cad->add(QStringLiteral("Sexo"), [](const Record& r) -> QString {
    return r.value(InSexo) == u"1"   ? QStringLiteral("M")
           : r.value(InSexo) == u"2" ? QStringLiteral("F")
                                     : QStringLiteral(" ");
  });
  cad->add(QStringLiteral("Nacionalidade"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtNacionalidade).isEmpty()
                          ? referencia(*ref, "tb8NACIO", r.value(CoNacionalidade), "NoNacionalidade")
                          : r.value(TxtNacionalidade);
    return comNome(r.value(CoNacionalidade), n);
  });
  cad->add(QStringLiteral("Ano de chegada"), [](const Record& r) -> QString { return r.value(AnChegadaEmpregado); });
  cad->add(QStringLiteral("Grau de instrução"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtInstrucao).isEmpty()
                          ? referencia(*ref, "tb8INSTR", r.value(CoInstrucao), "NoInstrucao")
                          : r.value(TxtInstrucao);
    return comNome(r.value(CoInstrucao), n);
  });
  cad->add(QStringLiteral("CPF"), [](const Record& r) -> QString {
    return vazioOuZeros(r.value(CoCpfEmpregado))
               ? QString()
               : app::inscricaoParaExibicao(r.value(CoCpfEmpregado), QStringLiteral("4"));
  });
  cad->add(QStringLiteral("CTPS número/série"), [](const Record& r) -> QString {
    return r.value(NuCartTrabEmpregado) + QLatin1Char('/') + r.value(SeCartTrabEmpregado);
  });
  cad->add(QStringLiteral("Raça/cor"), [ref](const Record& r) -> QString {
    const QString n =
        r.value(TxtRaca).isEmpty() ? referencia(*ref, "Tb8raca", r.value(CoTipoRaca), "NoRaca") : r.value(TxtRaca);
    return comNome(r.value(CoTipoRaca), n);
  });
  cad->add(QStringLiteral("Deficiente"),
           [](const Record& r) -> QString { return simNao(r.value(InDeficienteFisico)); });
  cad->add(QStringLiteral("Tipo de deficiência"), [ref](const Record& r) -> QString {
    const QString c = r.value(CoDeficienteFisico);
    if (c == u"0") return c + QStringLiteral(" -  Não é deficiente");
    return comNome(c, referencia(*ref, "tbDefi", c, "NoTipoDeficiencia"));
  });
  DetailPage* vin = pagina(QStringLiteral("Vínculo Empregatício"));
  vin->add(QStringLiteral("Data de admissão"),
           [](const Record& r) -> QString { return dataExibida(r.value(DaAdmissaoEmpregado)); });
  vin->add(QStringLiteral("Tipo de admissão"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtAdmisao).isEmpty()
                          ? referencia(*ref, "tb8TPADM", r.value(CoTipoAdmissao), "NoTipoAdmissao")
                          : r.value(TxtAdmisao);
    return comNome(r.value(CoTipoAdmissao), n);
  });
  vin->add(QStringLiteral("CBO"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtCBO).isEmpty() ? referencia(*ref, "tb8cbo", r.value(CoCbo), "NoCbo") : r.value(TxtCBO);
    return comNome(r.value(CoCbo), n);
  });
  vin->add(QStringLiteral("Município de trabalho"), [](const Record& r) -> QString {
    return comNome(r.value(CoMunicipioTrabalho), r.value(NoMunicipioTrabalho)) +
           (r.value(SgUfTrabalho).isEmpty() ? QString() : QStringLiteral(" / ") + r.value(SgUfTrabalho));
  });
  vin->add(QStringLiteral("Salário contratual"),
           [](const Record& r) -> QString { return valor(r.value(VaSalContratualEmpregado)); });
  vin->add(QStringLiteral("Tipo de salário"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtSalario).isEmpty()
                          ? referencia(*ref, "tb8TPSAL", r.value(CoTipoSalarioContratual), "NoTipoSalarioContratual")
                          : r.value(TxtSalario);
    return comNome(r.value(CoTipoSalarioContratual), n);
  });
  vin->add(QStringLiteral("Horas semanais"), [](const Record& r) -> QString { return r.value(HoSemanaisEmpregado); });
  vin->add(QStringLiteral("Vínculo"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtVinculo).isEmpty() ? referencia(*ref, "tb8vinc", r.value(CoVinculo), "NoVinculo")
                                                    : r.value(TxtVinculo);
    return comNome(r.value(CoVinculo), n);
  });
  vin->add(QStringLiteral("Causa do desligamento"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtDesligamento).isEmpty()
                          ? referencia(*ref, "tb8DESL", r.value(CoCausaDesligamento), "NoCausaDesligamento")
                          : r.value(TxtDesligamento);
    return comNome(r.value(CoCausaDesligamento), n);
  });
  vin->add(QStringLiteral("Data do desligamento"),
           [](const Record& r) -> QString { return ddmm(r.value(DaDesligamentoEmpregado)); });
  vin->add(QStringLiteral("Aviso prévio indenizado"),
           [](const Record& r) -> QString { return valor(r.value(VaAvisoPrevioEmpregado)); });
  vin->add(QStringLiteral("Alvará judicial"),
           [](const Record& r) -> QString { return simNao(r.value(InAlvaraEmpregado)); });
  DetailPage* rem = pagina(QStringLiteral("Remunerações"));
  for (int m = 0; m < 12; ++m) {
    const FieldId f = kMonthlyAmounts[m];
    rem->add(app::mesPorExtenso(QString::number(m + 1).rightJustified(2, QLatin1Char('0'))),
             [f](const Record& r) -> QString { return valor(r.value(f)); });
  }
  rem->add(QStringLiteral("13º adiantamento: mês"),
           [](const Record& r) -> QString { return r.value(Me13AdiantamentoEmpregado); });
  rem->add(QStringLiteral("13º adiantamento: valor"),
           [](const Record& r) -> QString { return valor(r.value(Va13AdiantamentoEmpregado)); });
  rem->add(QStringLiteral("13º parcela final: mês"),
           [](const Record& r) -> QString { return r.value(Me13ParcelaFinalEmpregado); });
  rem->add(QStringLiteral("13º parcela final: valor"),
           [](const Record& r) -> QString { return valor(r.value(Va13ParcelaFinalEmpregado)); });
  const std::pair<const char*, FieldId> globais[] = {{"Férias indenizadas", VaGlobalFerias},
                                                     {"Multas rescisórias", VaGlobalMultas},
                                                     {"Banco de horas", VaGlobalBcoHoras},
                                                     {"Dissídio coletivo", VaGlobalDissidio},
                                                     {"Gratificações", VaGlobalGratificacoes}};
  for (const auto& [titulo, campo] : globais) {
    const FieldId f = campo;
    rem->add(QString::fromUtf8(titulo), [f](const Record& r) -> QString { return valor(r.value(f)); });
  }
  DetailPage* afa = pagina(QStringLiteral("Afastamentos e Horas"));
  const std::tuple<const char*, FieldId, FieldId, FieldId> afastamentos[] = {
      {"1º afastamento", CoMotivoPrimAfas, DaInicioprimeiroAfas, DaFinalPrimeiroAfas},
      {"2º afastamento", CoMotivoSeguAfas, DaInicioSegundoAfas, DaFinalSegundoAfas},
      {"3º afastamento", CoMotivoTercAfas, DaInicioTerceiroAfas, DaFinalTerceiroAfas}};
  for (const auto& [titulo, motivo, inicio, fim] : afastamentos) {
    const FieldId mo = motivo;
    const FieldId in = inicio;
    const FieldId fi = fim;
    afa->add(QString::fromUtf8(titulo), [ref, mo, in, fi](const Record& r) -> QString {
      if (vazioOuZeros(r.value(mo))) return QString();
      return comNome(r.value(mo), referencia(*ref, "tb8Afast", r.value(mo), "NoAfastamento")) + QStringLiteral(": ") +
             ddmm(r.value(in)) + QStringLiteral(" a ") + ddmm(r.value(fi));
    });
  }
  afa->add(QStringLiteral("Dias de afastamento"), [](const Record& r) -> QString { return r.value(QtDiasAfas); });
  for (int m = 0; m < 12; ++m) {
    const FieldId f = kMonthlyHours[m];
    afa->add(QStringLiteral("Horas ") + app::mesPorExtenso(QString::number(m + 1).rightJustified(2, QLatin1Char('0'))),
             [f](const Record& r) -> QString { return r.value(f); });
  }
  DetailPage* sin = pagina(QStringLiteral("Contribuições Sindicais"));
  sin->add(QStringLiteral("Sindicalizado"),
           [](const Record& r) -> QString { return simNao(r.value(InSindicalizadoVinculo)); });
  const std::tuple<const char*, FieldId, FieldId> contribuicoes[] = {
      {"Sindical", CoCNPJSindical, VaGlobalSindical},
      {"1ª Associativa", CoCNPJPrimAssociativa, VaGlobalPrimAssociativa},
      {"2ª Associativa", CoCNPJSegAssociativa, VaGlobalSegAssociativa},
      {"Assistencial", CoCNPJAssistencial, VaGlobalAssistencial},
      {"Confederativa", CoCNPJConfederativa, VaGlobalConfederativa}};
  for (const auto& [titulo, cnpjCampo, valorCampo] : contribuicoes) {
    const FieldId c = cnpjCampo;
    const FieldId va = valorCampo;
    sin->add(QStringLiteral("CNPJ ") + QString::fromUtf8(titulo),
             [c](const Record& r) -> QString { return cnpj(r.value(c)); });
    sin->add(QStringLiteral("Valor ") + QString::fromUtf8(titulo),
             [va](const Record& r) -> QString { return valor(r.value(va)); });
  }
  v->addWidget(tabs_, 1);
  auto* botoes = new QHBoxLayout;
  auto* anterior = addButton(QStringLiteral("< &Anterior"), this);
  auto* proximo = addButton(QStringLiteral("&Próximo >"), this);
  auto* voltar = addButton(QStringLiteral("&Voltar"), this);
  auto* fechar = addButton(QStringLiteral("&Fechar"), this);
  botoes->addWidget(anterior);
  botoes->addWidget(proximo);
  botoes->addStretch(1);
  botoes->addWidget(voltar);
  botoes->addWidget(fechar);
  v->addLayout(botoes);
  connect(anterior, &QPushButton::clicked, this, [this] { showRow(current_ - 1); });
  connect(proximo, &QPushButton::clicked, this, [this] { showRow(current_ + 1); });
  connect(voltar, &QPushButton::clicked, this, [this] { done(kBack); });
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
  showRow(current);
}

void LinkScreen::showRow(int index) {
  if (index >= list_->rowCount() && list_->canFetchMore()) list_->fetchMore();
  if (index < 0 || index >= list_->rowCount()) return;
  const auto row = porRowid(s_.db, store::te8Vinc(), list_->record(index).value(0).toLongLong());
  if (!row) return;
  current_ = index;
  for (DetailPage* p : pages_) p->load(*row);
  if (index + 1 >= list_->rowCount() && list_->canFetchMore()) list_->fetchMore();
  button(QStringLiteral("< &Anterior"))->setEnabled(index > 0);
  button(QStringLiteral("&Próximo >"))->setEnabled(index + 1 < list_->rowCount());
}

// --- fmConsultaDisquete ---

FileChoiceScreen::FileChoiceScreen(const analysis::FileScreenServices& services, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsultaDisquete"), QStringLiteral("Consulta Arquivo do Ano-Base"),
                    parent) {
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Arquivo a ser consultado:"), this));
  auto* linha = new QHBoxLayout;
  path_ = new QLineEdit(this);
  path_->setObjectName(QStringLiteral("edArquivo"));
  locate_ = addButton(QStringLiteral("&Localizar"), this);
  linha->addWidget(path_, 1);
  linha->addWidget(locate_);
  v->addLayout(linha);
  status_ = new QWidget(this);
  auto* sv = new QVBoxLayout(status_);
  sv->addWidget(new QLabel(QStringLiteral("Verificando arquivo ..."), status_));
  bar_ = new QProgressBar(status_);
  bar_->setRange(0, 100);
  sv->addWidget(bar_);
  status_->setVisible(false);
  v->addWidget(status_);
  fault_ = new QWidget(this);
  auto* fv = new QVBoxLayout(fault_);
  auto* aviso = new QLabel(QStringLiteral("O arquivo não atende as especificações definidas para o ano-base."), fault_);
  aviso->setWordWrap(true);
  fv->addWidget(aviso);
  auto* fb = new QHBoxLayout;
  auto* erros = addButton(QStringLiteral("Visualizar &Erros"), fault_);
  auto* voltar = addButton(QStringLiteral("&Voltar"), fault_);
  fb->addWidget(erros);
  fb->addWidget(voltar);
  fb->addStretch(1);
  fv->addLayout(fb);
  fault_->setVisible(false);
  v->addWidget(fault_);
  v->addStretch(1);
  auto* botoes = new QHBoxLayout;
  cancel_ = addButton(QStringLiteral("&Cancelar"), this);
  botoes->addStretch(1);
  botoes->addWidget(cancel_);
  v->addLayout(botoes);
  resize(560, 260);

  connect(locate_, &QPushButton::clicked, this, [this] {
    const QString chosen =
        s_.chooseFile(this, QStringLiteral("Abrir arquivo"), QStringLiteral("Arquivos Vetu (Vetu*);;Todos (*)"));
    if (chosen.isEmpty()) return;
    path_->setText(chosen);
    openFile(chosen);
  });
  connect(path_, &QLineEdit::editingFinished, this, [this] {
    // Leaving towards Cancelar, or a field whose file is being opened, starts nothing; nor does
    // the field losing the focus because the screen hides or closes.
    if (opening_ || closing_ || !isVisible() || cancel_->hasFocus() || cancel_->underMouse() ||
        path_->text().trimmed().isEmpty()) {
      return;
    }
    if (!QFileInfo(path_->text().trimmed()).isFile()) {
      s_.ui->show(app::DialogKind::Warning, analysis::missingFileText());
      return;
    }
    openFile(path_->text().trimmed());
  });
  connect(cancel_, &QPushButton::clicked, this, &FileChoiceScreen::cancelPressed);
  connect(erros, &QPushButton::clicked, this, [this] {
    analysis::previewReport(
        s_, this, QStringLiteral("rptErrosEstrutura"),
        {{QStringLiteral("AnoBase1"), app::kAnoBaseTexto}, {QStringLiteral("Versao"), app::kVersao}});
  });
  connect(voltar, &QPushButton::clicked, this, [this] {
    fault_->setVisible(false);
    path_->clear();
    path_->setFocus();
  });
}

void FileChoiceScreen::cancelPressed() {
  if (analysing_) {
    cancelToken_.request();
    return;
  }
  reject();
}

void FileChoiceScreen::showFault() {
  status_->setVisible(false);
  fault_->setVisible(true);
}

void FileChoiceScreen::openFile(const QString& path, const QString& receiptCode) {
  if (opening_) return;
  const QScopedValueRollback<bool> abrindo(opening_, true);
  if (path_->text() != path) path_->setText(path);
  fault_->setVisible(false);
  locate_->setEnabled(false);
  status_->setVisible(true);
  bar_->setValue(0);
  analysing_ = true;
  const analysis::Analise a =
      analysis::analyseFile(s_, bar_, &cancelToken_, path, declfile::LayoutVersion::Current, false);
  analysing_ = false;
  locate_->setEnabled(true);
  status_->setVisible(false);
  if (a.resultado == analysis::kInterrompida) return;
  if (a.resultado == analysis::kFalhaEstrutura) {
    showFault();
    return;
  }
  app::shared().codigoRecibo = receiptCode;
  hide();
  ResponsibleScreen responsavel(s_, parentWidget());
  s_.exec(responsavel);
  app::shared().codigoRecibo = QStringLiteral(" ");
  done(kCloseAll);
}

void FileChoiceScreen::done(int result) {
  if (analysing_) {
    cancelToken_.request();
    return;
  }
  closing_ = true;
  app::shared().codigoRecibo = QStringLiteral(" ");
  QDialog::done(result);
  closing_ = false;
}

void setServices(const analysis::FileScreenServices& services) { registered() = services; }

const analysis::FileScreenServices& registeredServices() { return registered(); }

void runConsultation(const analysis::FileScreenServices& services, QWidget* parent) {
  FileChoiceScreen screen(services, parent);
  services.withDefaults().exec(screen);
}

}  // namespace paveno::consult
