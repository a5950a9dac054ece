// What every report builder receives from the engine, and the builders themselves (one per
// report of the catalogue). Internal to src/reports.
#pragma once

#include "app/messages.h"
#include "reports/report.h"
#include "reports/selecao.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace paveno::reports::detail {

struct Fontes {
  QSqlDatabase db;
  const app::MessageCatalogue* catalogo = nullptr;
  QHash<QString, QString> parametros;
  SelecaoImpressao selecao;  // qrConsulta
  QString tipoErro;          // quErros: "err" or "war"

  QString parametro(const QString& nome) const { return parametros.value(nome); }
  // The catalogue text of a code; a code the catalogue lacks is named, never printed blank.
  QString textoMensagem(const QString& codigo) const;
};

// A line "Label: value" pairs joined by two spaces, skipping nothing: an empty value still shows
// its label so the reader sees it was blank.
QString pares(std::initializer_list<std::pair<QString, QString>> itens);
// The page header from the parameters: "Versao" (the program's version when the caller sets
// none, as for the receipt) and the base year parameter the report takes.
ReportHeader cabecalho(const Fontes& f, const QString& parametroAno, const QString& titulo,
                       const QString& subtitulo = {});

std::unique_ptr<Report> relatorioDeclaracao(const Fontes& f, TipoRelatorio tipo);
std::unique_ptr<Report> cartela(const Fontes& f);
std::unique_ptr<Report> rptErros(const Fontes& f);
std::unique_ptr<Report> rptErrosEstrutura(const Fontes& f);
std::unique_ptr<Report> rptImportacao(const Fontes& f);
std::unique_ptr<Report> rptProtocolo(const Fontes& f);
std::unique_ptr<Report> rptEtiqueta(const Fontes& f);
std::unique_ptr<Report> transmissao(const Fontes& f);

}  // namespace paveno::reports::detail
