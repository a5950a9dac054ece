// fmConsulta04 and fmConsulta05: the links of an establishment of the file, and one link in
// tabbed pages.
#include "analysis/analiseestrutura.h"
#include "base/format.h"
#include "base/sharedvalues.h"
#include "consult/consultdisplay.h"
#include "consult/consultscreens.h"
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

using store::Record;

// --- fmConsulta04 ---

LinkListScreen::LinkListScreen(const ui::FileScreenServices& services, const Record& establishment, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta04"),
                    QStringLiteral("Consulta Arquivo Vetu - Seleção de Empregados/Servidores"), parent),
      establishment_(establishment) {
  // The screen stacks the prompt, the order choice, the grid and the button row, in that order.
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Selecione o Empregado/Servidor para Consulta"), this));
  auto* ordem = new QHBoxLayout;
  ordem->addWidget(new QLabel(QStringLiteral("Classificação"), this));
  // PIS order is the default. The button group makes the two choices exclusive, so each switch
  // flips byName_ and fires toggled on it once.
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
  // The formatter works on the column positions of the select in reload: 0 rowid, 1 PIS, 2
  // admission date, 3 name, 4 birth date. Columns 2 and 4 both go through the display rule of
  // DaAdmissaoEmpregado, and any other column is shown as stored.
  model_ = new FormattedModel(
      [](const QSqlRecord& r, int c) -> QString {
        const QString campo = r.value(c).toString();
        switch (c) {
          case 1:
            return store::displayValue(store::vinc::CoPisPasepEmpregado, campo);
          case 2:
          case 4:
            return store::displayValue(store::vinc::DaAdmissaoEmpregado, campo);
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
  // The first fill happens before the toggled connection is made. Neither setChecked above nor
  // this call can trigger a second reload.
  reload();
  // Only byName_ is connected. Its toggled fires when it turns on and when it turns off, so
  // switching either way reloads once.
  connect(byName_, &QRadioButton::toggled, this, &LinkListScreen::reload);
  connect(consultar, &QPushButton::clicked, this, &LinkListScreen::consult);
  // A double click moves the current index to the clicked row first, so consult opens that row.
  connect(grid_, &QTableView::doubleClicked, this, &LinkListScreen::consult);
  connect(voltar, &QPushButton::clicked, this, [this] { done(kBack); });
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
}

// reload rebuilds the whole query from the stored establishment and the order choice. It then
// resets the headers, hides the rowid column and selects the first row.
void LinkListScreen::reload() {
  using namespace store::emp;
  const QString prefixo = establishment_.value(NuPrefixoEstabelecimento);
  // A blank prefix is kept as a null by some software and as blanks by others.
  QString sql = QStringLiteral(
      "select rowid, CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, DaNascimentoEmpregado from te8Vinc "
      "where AnBase = :AnBase and CoCgcCeiEstabelecimento = :CoCgcCeiEstabelecimento ");
  // A prefix that is empty or only spaces matches rows whose prefix is either null or blank, with
  // no parameter. For example, "   " trims to empty and takes this branch.
  sql += prefixo.trimmed().isEmpty()
             ? QStringLiteral("and (NuPrefixoEstabelecimento is null or trim(NuPrefixoEstabelecimento) = '') ")
             : QStringLiteral("and NuPrefixoEstabelecimento = :NuPrefixoEstabelecimento ");
  // The order is chosen on every reload, so toggling the radio buttons reorders the grid.
  sql += byName_->isChecked() ? QStringLiteral("Order by NoEmpregado") : QStringLiteral("Order by CoPisPasepEmpregado");
  QList<QPair<QString, QString>> valores{
      {QStringLiteral(":AnBase"), establishment_.value(AnBase)},
      {QStringLiteral(":CoCgcCeiEstabelecimento"), establishment_.value(CoCgcCeiEstabelecimento)}};
  // The prefix value is bound only when the query text holds its placeholder. This keeps the bound
  // names in step with the SQL branch chosen above.
  if (!prefixo.trimmed().isEmpty()) valores.append({QStringLiteral(":NuPrefixoEstabelecimento"), prefixo});
  model_->setQuery(consultaDaGrade(s_.db, sql, valores));
  // The headers are set again after each setQuery. titulos[0] stays empty because column 0 is
  // hidden.
  const char* titulos[] = {"", "PIS/PASEP", "Data Admissão", "Nome Empregado/Servidor", "Data Nascimento"};
  for (int i = 1; i < 5; ++i) model_->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
  // The rowid column is hidden but kept in the model, because LinkScreen reads column 0 of the
  // list to fetch the full link.
  grid_->hideColumn(0);
  grid_->resizeColumnsToContents();
  // Selecting the first row gives consult a current row and lets the arrows start there. An empty
  // result selects nothing.
  if (model_->rowCount() > 0) grid_->selectRow(0);
}

// consult opens the link screen on the grid's current row. It does nothing on an empty list and
// falls back to row 0 when there is no valid current index.
void LinkListScreen::consult() {
  if (model_->rowCount() == 0) return;
  const int linha = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
  // The link screen receives this screen's own model, not a copy. The model belongs to this screen
  // and the link screen lives only for this call, so the pointer stays valid.
  LinkScreen tela(s_, model_, linha, parentWidget());
  openNext(tela);
}

// --- fmConsulta05 ---

LinkScreen::LinkScreen(const ui::FileScreenServices& services, QSqlQueryModel* list, int current, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta05"), QStringLiteral("Consulta Empregados/Servidores"), parent),
      list_(list) {
  using namespace store::vinc;
  auto* v = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  const validation::ReferenceLookup* ref = s_.reference;
  // Unlike fmConsulta03, each page sits inside a scroll area, because some pages are long.
  // setWidget reparents the page. pages_ keeps the DetailPage itself, so detail(tab) returns the
  // page while tabs_->widget(tab) is the scroll area.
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
           [](const Record& r) -> QString { return store::displayValue(r, CoPisPasepEmpregado); });
  cad->add(QStringLiteral("Nome"), [](const Record& r) -> QString { return r.value(NoEmpregado); });
  cad->add(QStringLiteral("Data de nascimento"),
           [](const Record& r) -> QString { return store::displayValue(r, DaNascimentoEmpregado); });
  // "1" shows "M" and "2" shows "F". Any other value, empty included, shows a single space.
  cad->add(QStringLiteral("Sexo"), [](const Record& r) -> QString {
    return r.value(InSexo) == u"1"   ? QStringLiteral("M")
           : r.value(InSexo) == u"2" ? QStringLiteral("F")
                                     : QStringLiteral(" ");
  });
  // The stored TxtNacionalidade wins. Only when it is empty is the name looked up by the
  // nationality code through ref.
  cad->add(QStringLiteral("Nacionalidade"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtNacionalidade).isEmpty() ? referencia(*ref, CoNacionalidade, r.value(CoNacionalidade))
                                                          : r.value(TxtNacionalidade);
    return comNome(r.value(CoNacionalidade), n);
  });
  cad->add(QStringLiteral("Ano de chegada"),
           [](const Record& r) -> QString { return store::displayValue(r, AnChegadaEmpregado); });
  cad->add(QStringLiteral("Grau de instrução"), [ref](const Record& r) -> QString {
    const QString n =
        r.value(TxtInstrucao).isEmpty() ? referencia(*ref, CoInstrucao, r.value(CoInstrucao)) : r.value(TxtInstrucao);
    return comNome(r.value(CoInstrucao), n);
  });
  cad->add(QStringLiteral("CPF"), [](const Record& r) -> QString { return store::displayValue(r, CoCpfEmpregado); });
  // Number and series are joined with "/" even when empty. For example, an empty number and series
  // give "/".
  cad->add(QStringLiteral("CTPS número/série"), [](const Record& r) -> QString {
    return r.value(NuCartTrabEmpregado) + QLatin1Char('/') + r.value(SeCartTrabEmpregado);
  });
  cad->add(QStringLiteral("Raça/cor"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtRaca).isEmpty() ? referencia(*ref, CoTipoRaca, r.value(CoTipoRaca)) : r.value(TxtRaca);
    return comNome(r.value(CoTipoRaca), n);
  });
  cad->add(QStringLiteral("Deficiente"),
           [](const Record& r) -> QString { return store::displayValue(r, InDeficienteFisico); });
  // Code "0" gets a fixed text without a lookup. Every other code, including an empty one, goes
  // through the reference lookup.
  cad->add(QStringLiteral("Tipo de deficiência"), [ref](const Record& r) -> QString {
    const QString c = r.value(CoDeficienteFisico);
    if (c == u"0") return c + QStringLiteral(" -  Não é deficiente");
    return comNome(c, referencia(*ref, CoDeficienteFisico, c));
  });
  DetailPage* vin = pagina(QStringLiteral("Vínculo Empregatício"));
  vin->add(QStringLiteral("Data de admissão"),
           [](const Record& r) -> QString { return store::displayValue(r, DaAdmissaoEmpregado); });
  vin->add(QStringLiteral("Tipo de admissão"), [ref](const Record& r) -> QString {
    const QString n =
        r.value(TxtAdmisao).isEmpty() ? referencia(*ref, CoTipoAdmissao, r.value(CoTipoAdmissao)) : r.value(TxtAdmisao);
    return comNome(r.value(CoTipoAdmissao), n);
  });
  vin->add(QStringLiteral("CBO"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtCBO).isEmpty() ? referencia(*ref, CoCbo, r.value(CoCbo)) : r.value(TxtCBO);
    return comNome(r.value(CoCbo), n);
  });
  // The UF is appended only when present. For example, "SP" adds " / SP" after the municipality,
  // and an empty UF adds nothing.
  vin->add(QStringLiteral("Município de trabalho"), [](const Record& r) -> QString {
    return comNome(r.value(CoMunicipioTrabalho), r.value(NoMunicipioTrabalho)) +
           (r.value(SgUfTrabalho).isEmpty() ? QString() : QStringLiteral(" / ") + r.value(SgUfTrabalho));
  });
  vin->add(QStringLiteral("Salário contratual"),
           [](const Record& r) -> QString { return valor(r.value(VaSalContratualEmpregado)); });
  vin->add(QStringLiteral("Tipo de salário"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtSalario).isEmpty()
                          ? referencia(*ref, CoTipoSalarioContratual, r.value(CoTipoSalarioContratual))
                          : r.value(TxtSalario);
    return comNome(r.value(CoTipoSalarioContratual), n);
  });
  vin->add(QStringLiteral("Horas semanais"),
           [](const Record& r) -> QString { return store::displayValue(r, HoSemanaisEmpregado); });
  vin->add(QStringLiteral("Vínculo"), [ref](const Record& r) -> QString {
    const QString n =
        r.value(TxtVinculo).isEmpty() ? referencia(*ref, CoVinculo, r.value(CoVinculo)) : r.value(TxtVinculo);
    return comNome(r.value(CoVinculo), n);
  });
  vin->add(QStringLiteral("Causa do desligamento"), [ref](const Record& r) -> QString {
    const QString n = r.value(TxtDesligamento).isEmpty()
                          ? referencia(*ref, CoCausaDesligamento, r.value(CoCausaDesligamento))
                          : r.value(TxtDesligamento);
    return comNome(r.value(CoCausaDesligamento), n);
  });
  vin->add(QStringLiteral("Data do desligamento"),
           [](const Record& r) -> QString { return store::displayValue(r, DaDesligamentoEmpregado); });
  vin->add(QStringLiteral("Aviso prévio indenizado"),
           [](const Record& r) -> QString { return valor(r.value(VaAvisoPrevioEmpregado)); });
  vin->add(QStringLiteral("Alvará judicial"),
           [](const Record& r) -> QString { return store::displayValue(r, InAlvaraEmpregado); });
  DetailPage* rem = pagina(QStringLiteral("Remunerações"));
  // kMonthlyAmounts[m] holds month m + 1. The caption comes from mesPorExtenso on the zero-padded
  // month number, so m = 0 passes "01" and m = 11 passes "12".
  for (int m = 0; m < 12; ++m) {
    const FieldId f = kMonthlyAmounts[m];
    rem->add(app::mesPorExtenso(QString::number(m + 1).rightJustified(2, QLatin1Char('0'))),
             [f](const Record& r) -> QString { return valor(r.value(f)); });
  }
  rem->add(QStringLiteral("13º adiantamento: mês"),
           [](const Record& r) -> QString { return store::displayValue(r, Me13AdiantamentoEmpregado); });
  rem->add(QStringLiteral("13º adiantamento: valor"),
           [](const Record& r) -> QString { return valor(r.value(Va13AdiantamentoEmpregado)); });
  rem->add(QStringLiteral("13º parcela final: mês"),
           [](const Record& r) -> QString { return store::displayValue(r, Me13ParcelaFinalEmpregado); });
  rem->add(QStringLiteral("13º parcela final: valor"),
           [](const Record& r) -> QString { return valor(r.value(Va13ParcelaFinalEmpregado)); });
  const std::pair<const char*, FieldId> globais[] = {{"Férias indenizadas", VaGlobalFerias},
                                                     {"Multas rescisórias", VaGlobalMultas},
                                                     {"Banco de horas", VaGlobalBcoHoras},
                                                     {"Dissídio coletivo", VaGlobalDissidio},
                                                     {"Gratificações", VaGlobalGratificacoes}};
  // Each field is copied into a plain local before it is captured, because a structured binding
  // cannot be captured by a lambda before C++20.
  for (const auto& [titulo, campo] : globais) {
    const FieldId f = campo;
    rem->add(QString::fromUtf8(titulo), [f](const Record& r) -> QString { return valor(r.value(f)); });
  }
  DetailPage* afa = pagina(QStringLiteral("Afastamentos e Horas"));
  // Each entry pairs an absence caption with its reason, start-date and end-date fields.
  const std::tuple<const char*, FieldId, FieldId, FieldId> afastamentos[] = {
      {"1º afastamento", CoMotivoPrimAfas, DaInicioprimeiroAfas, DaFinalPrimeiroAfas},
      {"2º afastamento", CoMotivoSeguAfas, DaInicioSegundoAfas, DaFinalSegundoAfas},
      {"3º afastamento", CoMotivoTercAfas, DaInicioTerceiroAfas, DaFinalTerceiroAfas}};
  for (const auto& [titulo, motivo, inicio, fim] : afastamentos) {
    const FieldId mo = motivo;
    const FieldId in = inicio;
    const FieldId fi = fim;
    afa->add(QString::fromUtf8(titulo), [ref, mo, in, fi](const Record& r) -> QString {
      // An absence with no reason shows nothing at all, dates included. Here "no reason" means a
      // value that app::emptyOrZeros accepts.
      if (app::emptyOrZeros(r.value(mo))) return QString();
      // Otherwise the value reads as the reason with its looked-up name, then ": ", the start
      // date, " a " and the end date.
      return comNome(r.value(mo), referencia(*ref, mo, r.value(mo))) + QStringLiteral(": ") +
             store::displayValue(r, in) + QStringLiteral(" a ") + store::displayValue(r, fi);
    });
  }
  afa->add(QStringLiteral("Dias de afastamento"),
           [](const Record& r) -> QString { return store::displayValue(r, QtDiasAfas); });
  // kMonthlyHours follows the same month order as kMonthlyAmounts, with the same zero-padded month
  // captions prefixed by "Horas ".
  for (int m = 0; m < 12; ++m) {
    const FieldId f = kMonthlyHours[m];
    afa->add(QStringLiteral("Horas ") + app::mesPorExtenso(QString::number(m + 1).rightJustified(2, QLatin1Char('0'))),
             [f](const Record& r) -> QString { return store::displayValue(r, f); });
  }
  DetailPage* sin = pagina(QStringLiteral("Contribuições Sindicais"));
  sin->add(QStringLiteral("Sindicalizado"),
           [](const Record& r) -> QString { return store::displayValue(r, InSindicalizadoVinculo); });
  addContribuicoes<FieldId>(sin, {{"Sindical", CoCNPJSindical, VaGlobalSindical},
                                  {"1ª Associativa", CoCNPJPrimAssociativa, VaGlobalPrimAssociativa},
                                  {"2ª Associativa", CoCNPJSegAssociativa, VaGlobalSegAssociativa},
                                  {"Assistencial", CoCNPJAssistencial, VaGlobalAssistencial},
                                  {"Confederativa", CoCNPJConfederativa, VaGlobalConfederativa}});
  // Stretch factor 1 gives the scrolling tab pages the spare height.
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
  // Neither button checks bounds itself. showRow ignores an index past either end and disables the
  // button at each end.
  connect(anterior, &QPushButton::clicked, this, [this] { showRow(current_ - 1); });
  connect(proximo, &QPushButton::clicked, this, [this] { showRow(current_ + 1); });
  connect(voltar, &QPushButton::clicked, this, [this] { done(kBack); });
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
  // This call comes last because showRow finds Anterior and Próximo by their text.
  showRow(current);
}

// Unlike fmConsulta03, this screen walks the list screen's model instead of a rowid vector. Any
// rows it fetches also appear in that screen's grid.
void LinkScreen::showRow(int index) {
  // The model may hold only part of the result. A request just past the loaded rows fetches one
  // more batch before the bounds check, so Próximo on the last loaded row can still move on.
  if (index >= list_->rowCount() && list_->canFetchMore()) list_->fetchMore();
  if (index < 0 || index >= list_->rowCount()) return;
  // Column 0 of the list is the rowid. The full link is read from te8Vinc by that rowid, and a
  // failed read leaves the screen unchanged.
  const auto row = porRowid(s_.db, store::te8Vinc(), list_->record(index).value(0).toLongLong());
  if (!row) return;
  current_ = index;
  for (DetailPage* p : pages_) p->load(*row);
  // Showing the last loaded row fetches ahead, so rowCount tells whether a next row exists. For
  // example, with 100 rows loaded and index 99, a further batch makes "100 < rowCount" true and
  // enables Próximo.
  if (index + 1 >= list_->rowCount() && list_->canFetchMore()) list_->fetchMore();
  button(QStringLiteral("< &Anterior"))->setEnabled(index > 0);
  button(QStringLiteral("&Próximo >"))->setEnabled(index + 1 < list_->rowCount());
}

}  // namespace paveno::consult
