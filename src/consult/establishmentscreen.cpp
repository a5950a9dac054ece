// fmConsulta03: one establishment of the file in tabbed pages, moving through the list.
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

// --- fmConsulta03 ---

EstablishmentScreen::EstablishmentScreen(const ui::FileScreenServices& services, std::vector<qint64> rowids,
                                         int current, QWidget* parent)
    : ConsultScreen(services, QStringLiteral("fmConsulta03"), QStringLiteral("Consulta Estabelecimento"), parent),
      rowids_(std::move(rowids)) {
  using namespace store::emp;
  // The screen stacks three things from top to bottom: the header label, the tab pages and the
  // button row. The header text is not set here; showRow sets it for each row it loads.
  auto* v = new QVBoxLayout(this);
  header_ = new QLabel(this);
  header_->setObjectName(QStringLiteral("lbCabecalho"));
  v->addWidget(header_);
  tabs_ = new QTabWidget(this);
  // Lambdas capture this raw pointer and dereference it on each load, not only now. So the lookup
  // it points to must still exist whenever showRow reloads the pages.
  const validation::ReferenceLookup* ref = s_.reference;
  // Each tab is one DetailPage, and pages_ is filled in tab order. That keeps detail(tab) aligned
  // with the tab index and lets showRow load every page in one loop.
  const auto pagina = [this](const QString& titulo) {
    auto* p = new DetailPage(tabs_);
    tabs_->addTab(p, titulo);
    pages_.push_back(p);
    return p;
  };
  // The captions are fixed here, once. Each value function runs again on every load against the
  // row showRow fetched, so the captions stay while the values follow Anterior and Próximo.
  DetailPage* id = pagina(QStringLiteral("Identificação"));
  id->add(QStringLiteral("CNPJ/CEI"),
          [](const Record& r) -> QString { return store::displayValue(r, CoCgcCeiEstabelecimento); });
  id->add(QStringLiteral("Prefixo"), [](const Record& r) -> QString { return r.value(NuPrefixoEstabelecimento); });
  id->add(QStringLiteral("Razão Social"), [](const Record& r) -> QString { return r.value(NoRazaoEstabelecimento); });
  id->add(QStringLiteral("CEI Vinculado"),
          [](const Record& r) -> QString { return store::displayValue(r, CoCgcVinculado); });
  // Only "0" reads as "com Empregados". Any other value, including an empty one, reads as "sem
  // Empregados".
  id->add(QStringLiteral("Tipo de declaração"), [](const Record& r) -> QString {
    return r.value(InVetuNegEstabelecimento) == u"0" ? QStringLiteral("VETU com Empregados")
                                                     : QStringLiteral("VETU sem Empregados");
  });
  id->add(QStringLiteral("Porte"), porte);
  // The caption's value stays empty unless the closing flag is exactly "1". In that case it shows
  // the fixed text followed by the formatted closing date.
  id->add(QStringLiteral("Encerramento"), [](const Record& r) -> QString {
    return r.value(InEncerramentoAtividade) == u"1"
               ? QStringLiteral("Encerrou as Atividades: ") + store::displayValue(r, DaEncerramentoAtividade)
               : QString();
  });
  id->add(QStringLiteral("Núm. Vínculos"),
          [](const Record& r) -> QString { return store::displayValue(r, NuVinculosEstabelecimento); });
  DetailPage* end = pagina(QStringLiteral("Endereço e Contato"));
  end->add(QStringLiteral("Logradouro"), [](const Record& r) -> QString { return r.value(EdEstabelecimento); });
  end->add(QStringLiteral("Número"),
           [](const Record& r) -> QString { return store::displayValue(r, NuEnderecoEstabelecimento); });
  end->add(QStringLiteral("Complemento"), [](const Record& r) -> QString { return r.value(TxComplemEstabelecimento); });
  end->add(QStringLiteral("Bairro"), [](const Record& r) -> QString { return r.value(NoBairroEstabelecimento); });
  end->add(QStringLiteral("CEP"),
           [](const Record& r) -> QString { return store::displayValue(r, CoCepEstabelecimento); });
  end->add(QStringLiteral("Município"),
           [](const Record& r) -> QString { return comNome(r.value(CoMunicipio), r.value(NoMunicEstabelecimento)); });
  end->add(QStringLiteral("UF"), [](const Record& r) -> QString { return r.value(SgUf); });
  end->add(QStringLiteral("Telefone"),
           [](const Record& r) -> QString { return telefone(r.value(NuDDD), r.value(NuTelefone)); });
  end->add(QStringLiteral("E-mail"), [](const Record& r) -> QString { return r.value(TxEmailEstabelecimento); });
  DetailPage* atv = pagina(QStringLiteral("Atividade"));
  // The text stored in the row wins. Only when TxtCnae is empty is the name looked up by code
  // through ref, and the code is always shown beside whichever name was chosen.
  atv->add(QStringLiteral("CNAE"), [ref](const Record& r) -> QString {
    const QString nome = r.value(TxtCnae).isEmpty() ? referencia(*ref, CoCnae2, r.value(CoCnae2)) : r.value(TxtCnae);
    return comNome(r.value(CoCnae2), nome);
  });
  // This follows the same rule as CNAE: the stored TxtNatJur first, then the reference lookup by
  // the legal-nature code.
  atv->add(QStringLiteral("Natureza Jurídica"), [ref](const Record& r) -> QString {
    const QString nome = r.value(TxtNatJur).isEmpty()
                             ? referencia(*ref, CoNaturezaJuridica, r.value(CoNaturezaJuridica))
                             : r.value(TxtNatJur);
    return comNome(r.value(CoNaturezaJuridica), nome);
  });
  atv->add(QStringLiteral("Proprietários"),
           [](const Record& r) -> QString { return store::displayValue(r, NuProprietEstabelecimento); });
  atv->add(QStringLiteral("Data-base"),
           [](const Record& r) -> QString { return app::mesPorExtenso(r.value(MeDataBase)); });
  atv->add(QStringLiteral("Atividade no ano-base"),
           [](const Record& r) -> QString { return store::displayValue(r, InAtividadeAnoBase); });
  atv->add(QStringLiteral("Centralizada"),
           [](const Record& r) -> QString { return store::displayValue(r, InCentralizada); });
  atv->add(QStringLiteral("CNPJ da centralizadora"),
           [](const Record& r) -> QString { return store::displayValue(r, CoCNPJCentralizada); });
  atv->add(QStringLiteral("Sindicalizada"),
           [](const Record& r) -> QString { return store::displayValue(r, InSindicalizada); });
  DetailPage* pat = pagina(QStringLiteral("PAT"));
  pat->add(QStringLiteral("PAT"), [](const Record& r) -> QString {
    return r.value(InParticipaPAT) == u"1" ? QStringLiteral("Participa do PAT")
                                           : QStringLiteral("Não Participa do PAT");
  });
  pat->add(QStringLiteral("Vínculos até 5 salários mínimos"),
           [](const Record& r) -> QString { return store::displayValue(r, NuVinculoPatMenor5); });
  pat->add(QStringLiteral("Vínculos acima de 5 salários mínimos"),
           [](const Record& r) -> QString { return store::displayValue(r, NuVinculoPatMaior5); });
  // Each percentage caption is paired with its field. The loop below gives each pair its own
  // display function.
  const std::pair<const char*, FieldId> percentuais[] = {
      {"Administração de cozinha (%)", PoAdmCozinha}, {"Serviço próprio (%)", PoServicoProprio},
      {"Refeição-convênio (%)", PoRefeicaoConvenio},  {"Refeições transportadas (%)", PoRefeicaoTransportadora},
      {"Cesta de alimentos (%)", PoCestaAlimento},    {"Alimentação-convênio (%)", PoAlimentacaoConvenio}};
  for (const auto& [titulo, campo] : percentuais) {
    // The lambda captures a plain local copy of the field. Before C++20, a structured binding
    // cannot be captured by a lambda.
    const FieldId f = campo;
    // The caption carries the "%".
    pat->add(QString::fromUtf8(titulo), [f](const Record& r) -> QString { return app::numberForDisplay(r.value(f)); });
  }
  DetailPage* sind = pagina(QStringLiteral("Contribuições Sindicais"));
  addContribuicoes<FieldId>(sind, {{"Associativa", CoCNPJAssociativa, VaGlobalAssociativa},
                                   {"Sindical", CoCNPJSindical, VaGlobalSindical},
                                   {"Assistencial", CoCNPJAssistencial, VaGlobalAssistencial},
                                   {"Confederativa", CoCNPJConfederativa, VaGlobalConfederativa}});
  // Stretch factor 1 gives the tab pages all the spare height when the dialog grows.
  v->addWidget(tabs_, 1);
  auto* botoes = new QHBoxLayout;
  // The button texts also act as lookup keys. showRow finds these buttons through button(text), so
  // the text here and there must match exactly, "&" mnemonic included.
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
  // Neither button checks bounds itself. showRow ignores an index outside rowids_, and it also
  // disables the button at each end of the list.
  connect(anterior, &QPushButton::clicked, this, [this] { showRow(current_ - 1); });
  connect(proximo, &QPushButton::clicked, this, [this] { showRow(current_ + 1); });
  // The link list is built from the row currently shown. It is parented to this screen's parent
  // and run through openNext, so it lives only while that call runs.
  connect(empregados, &QPushButton::clicked, this, [this] {
    LinkListScreen lista(s_, *row_, parentWidget());
    openNext(lista);
  });
  // kBack equals QDialog::Rejected and kCloseAll is 2. The screen that opened this one can
  // therefore tell "back one screen" apart from "close the whole consultation".
  connect(voltar, &QPushButton::clicked, this, [this] { done(kBack); });
  connect(fechar, &QPushButton::clicked, this, [this] { done(kCloseAll); });
  // This call comes last because showRow looks the buttons up by text to enable or disable them,
  // so they must already exist.
  showRow(current);
}

void EstablishmentScreen::showRow(int index) {
  using namespace store::emp;
  // On an index outside rowids_, showRow returns before changing anything. For example, Anterior
  // at index 0 asks for -1, and nothing happens.
  if (index < 0 || index >= int(rowids_.size())) return;
  row_ = porRowid(s_.db, store::te8Emp(), rowids_[size_t(index)]);
  if (!row_) return;
  // current_ moves only after a row has been read. Anterior and Próximo therefore step from the
  // last row that was really loaded.
  current_ = index;
  for (DetailPage* p : pages_) p->load(*row_);
  const QString encerramento = row_->value(DaEncerramentoAtividade);
  // An anticipation is an 8-character closing date whose characters from position 4 on read as
  // kAnoSeguinte. For example, "15032025" gives mid(4) = "2025", which counts only if it equals
  // kAnoSeguinte. Any other length, including empty, gives the ordinary header.
  const bool antecipacao = encerramento.size() == 8 && encerramento.mid(4).toInt() == app::kAnoSeguinte;
  header_->setText(antecipacao ? QString(QStringLiteral("Antecipação Ano-Base ") + QString::number(app::kAnoSeguinte))
                               : QString(QStringLiteral("Declaração Ano-Base ") + app::kAnoBaseTexto));
  // With a single establishment both Anterior and Próximo end up disabled. For example, with 1
  // rowid, index 0 fails both "index > 0" and "1 < 1".
  button(QStringLiteral("< &Anterior"))->setEnabled(index > 0);
  button(QStringLiteral("&Próximo >"))->setEnabled(index + 1 < int(rowids_.size()));
  // Empregados opens the link list. It is disabled when the VETU flag is "1" or when
  // app::emptyOrZeros accepts the establishment's link count.
  button(QStringLiteral("&Empregados"))
      ->setEnabled(row_->value(InVetuNegEstabelecimento) != u"1" &&
                   !app::emptyOrZeros(row_->value(NuVinculosEstabelecimento)));
}

}  // namespace paveno::consult
