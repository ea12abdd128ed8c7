#pragma once

#include "progress/ChildReport.h"

#include <QByteArray>
#include <QString>

class QPainter;
class QRectF;
class QWidget;

// The one printed page of a child's report, drawn on any paint device: a PDF or a printer.
void paintChildReport(QPainter& painter, const QRectF& page, const ChildReport& report);

// The page as an A4 PDF; empty when it could not be made.
QByteArray childReportPdf(const ChildReport& report);

// Writes the PDF to the file whole or not at all. False when it could not.
bool saveChildReport(const ChildReport& report, const QString& file);

// Asks for a printer in the platform's print dialog and prints the page there. False when
// cancelled or when nothing could be printed.
bool printChildReport(QWidget* parent, const ChildReport& report);

// Whether a printer is set up on this computer.
bool aPrinterIsSetUp();
