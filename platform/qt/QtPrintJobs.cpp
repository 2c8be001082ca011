#include "platform/qt/QtPrintJobs.h"

#include "platform/qt/QPainterCanvas.h"
#include "platform/qt/QtPaths.h"

#include "core/PathText.h"
#include "files/AtomicFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <string_view>
#include <utility>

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

// What the PDF writer writes goes into the atomic writer's temporary file.
// The PDF writer does not look at what its device answers, so a write that
// fails is kept here, and the end of the document is kept to see that the
// writer finished it.
class AtomicFileDevice : public QIODevice
{
public:
    explicit AtomicFileDevice(files::AtomicFile &file) : m_file(file) {}

    bool isSequential() const override { return true; }
    // The first write that failed, in the atomic writer's words.
    const std::string &failure() const { return m_failure; }
    // True when what was written ends as a whole PDF document does.
    bool complete() const
    {
        const auto end = m_tail.rfind("%%EOF");
        return end != std::string::npos &&
               m_tail.find_first_not_of("\r\n", end + 5) == std::string::npos;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (!m_failure.empty())
            return -1;
        const std::string_view bytes(data, static_cast<std::size_t>(length));
        try {
            m_file.write(bytes);
        } catch (const files::WriteError &e) {
            m_failure = e.what();
            setErrorString(QString::fromStdString(m_failure));
            return -1;
        }
        m_tail.append(bytes.substr(bytes.size() > TailSize ? bytes.size() - TailSize : 0));
        if (m_tail.size() > TailSize)
            m_tail.erase(0, m_tail.size() - TailSize);
        return length;
    }

private:
    static constexpr std::size_t TailSize = 64;
    files::AtomicFile &m_file;
    std::string m_failure;
    std::string m_tail;
};

// A PDF file written through the one atomic writer of the program: a target
// that is not a regular file (a pipe, a device) or that the user may not
// write is refused before anything opens it, and the file is put in place
// only when the document is complete and every byte of it was written.
class QtPdfJob : public PrintJob
{
public:
    explicit QtPdfJob(std::string path) : m_path(std::move(path)) {}

    bool open(const QPageLayout &layout, int resolution, std::string &failure)
    {
        try {
            m_file = std::make_unique<files::AtomicFile>(m_path);
        } catch (const files::WriteError &e) {
            failure = cannotWrite(e.what());
            return false;
        }
        m_device = std::make_unique<AtomicFileDevice>(*m_file);
        m_device->open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(m_device.get());
        m_writer->setPageLayout(layout);
        m_writer->setResolution(resolution);
        m_writer->setCreator(QStringLiteral("QUAV"));
        m_writer->setTitle(QFileInfo(PathToQt(m_path)).completeBaseName());
        if (!m_painter.begin(m_writer.get())) {
            m_file->discard();
            failure = cannotWrite("the PDF writer would not start");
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
        if (!m_device->failure().empty()) {
            m_failure = cannotWrite(m_device->failure());
        } else if (!m_device->complete()) {
            m_failure = cannotWrite("the PDF writer did not finish the document");
        } else {
            try {
                m_file->commit();
                m_committed = true;
            } catch (const files::WriteError &e) {
                m_failure = cannotWrite(e.what());
            }
        }
        if (!m_committed)
            m_file->discard();
        return m_committed;
    }
    std::string failure() const override { return m_failure; }
    void abandon() override
    {
        if (!m_painter.isActive())
            return;
        m_painter.end();
        m_file->discard(); // the target stays as it was
    }

private:
    // "the file ... could not be written: " and the reason, without the
    // atomic writer's own "Cannot write <the same file>: " before it.
    std::string cannotWrite(const std::string &why) const
    {
        const std::string path = PathText(m_path);
        const std::string same = "Cannot write " + path + ": ";
        const std::string reason = why.rfind(same, 0) == 0 ? why.substr(same.size()) : why;
        return "the file " + path + " could not be written: " + reason;
    }

    std::string m_path; // the file system's bytes
    // Destroyed in reverse: the painter ends before the writer and the
    // device go, and an unfinished file is dropped last.
    std::unique_ptr<files::AtomicFile> m_file;
    std::unique_ptr<AtomicFileDevice> m_device;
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
    auto job = std::make_shared<QtPdfJob>(path);
    if (!job->open(m_layout, m_resolution, failure))
        return nullptr;
    return job;
}

} // namespace quav::platform
