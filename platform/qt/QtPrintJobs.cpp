#include "platform/qt/QtPrintJobs.h"

#include "platform/qt/QPainterCanvas.h"

#include <QFileInfo>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace quav::platform {

namespace {

class QtPrinterJob : public PrintJob
{
public:
    explicit QtPrinterJob(std::unique_ptr<QPrinter> printer)
        : m_printer(std::move(printer))
        , m_painter(m_printer.get())
    {
        const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
        const double tppX = 1440.0 / m_printer->logicalDpiX();
        const double tppY = 1440.0 / m_printer->logicalDpiY();
        m_canvas = std::make_unique<QPainterCanvas>(m_painter, true, page.width() * tppX,
                                                    page.height() * tppY);
    }
    Canvas &canvas() override { return *m_canvas; }
    void newPage() override { m_printer->newPage(); }
    bool finish() override
    {
        if (!m_painter.isActive())
            return m_finished;
        m_finished = m_painter.end();
        return m_finished;
    }
    std::string failure() const override
    {
        return m_finished ? std::string() : "the printer did not take the document";
    }
    bool started() const { return m_painter.isActive(); }

private:
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    std::unique_ptr<QPainterCanvas> m_canvas;
    bool m_finished = false;
};

class QtPdfJob : public PrintJob
{
public:
    explicit QtPdfJob(const QString &path) : m_path(path), m_file(path) {}

    bool open(const QPageLayout &layout, int resolution, std::string &failure)
    {
        if (!m_file.open(QIODevice::WriteOnly)) {
            failure = cannotWrite(m_file.errorString());
            return false;
        }
        m_writer = std::make_unique<QPdfWriter>(&m_file);
        m_writer->setPageLayout(layout);
        m_writer->setResolution(resolution);
        m_writer->setCreator(QStringLiteral("QUAV"));
        m_writer->setTitle(QFileInfo(m_path).completeBaseName());
        if (!m_painter.begin(m_writer.get())) {
            m_file.cancelWriting();
            failure = cannotWrite(QStringLiteral("the PDF writer would not start"));
            return false;
        }
        const double tpp = 1440.0 / resolution;
        m_canvas = std::make_unique<QPainterCanvas>(m_painter, true, m_writer->width() * tpp,
                                                    m_writer->height() * tpp);
        return true;
    }

    Canvas &canvas() override { return *m_canvas; }
    void newPage() override { m_writer->newPage(); }
    bool finish() override
    {
        if (!m_painter.isActive())
            return m_failure.empty() && m_committed;
        m_painter.end();
        m_committed = m_file.commit();
        if (!m_committed)
            m_failure = cannotWrite(m_file.errorString());
        return m_committed;
    }
    std::string failure() const override { return m_failure; }
    void abandon() override
    {
        if (!m_painter.isActive())
            return;
        m_painter.end();
        m_file.cancelWriting();
        m_file.commit(); // after the cancel: removes the temporary file, keeps the target
    }

private:
    std::string cannotWrite(const QString &why) const
    {
        return "the file " + m_path.toStdString() + " could not be written: " + why.toStdString();
    }

    QString m_path;
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    std::unique_ptr<QPainterCanvas> m_canvas;
    bool m_committed = false;
    std::string m_failure;
};

} // namespace

std::shared_ptr<PrintJob> OpenPrinterJob(std::unique_ptr<QPrinter> printer, std::string &failure)
{
    auto job = std::make_shared<QtPrinterJob>(std::move(printer));
    if (!job->started()) {
        failure = "the printer could not be started";
        return nullptr;
    }
    return job;
}

QtPdfJobs::QtPdfJobs()
    : m_layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0))
    , m_resolution(600)
{}

QtPdfJobs::QtPdfJobs(const QPageLayout &layout, int resolution)
    : m_layout(layout)
    , m_resolution(resolution > 0 ? resolution : 600)
{}

std::shared_ptr<PrintJob> QtPdfJobs::open(const std::string &path, std::string &failure)
{
    auto job = std::make_shared<QtPdfJob>(QString::fromStdString(path));
    if (!job->open(m_layout, m_resolution, failure))
        return nullptr;
    return job;
}

} // namespace quav::platform
