/*
 * Carries raw byte blocks to and from Qt's clipboard; putting, reading and asking all derive the
 * MIME type through one helper, so a block is found only under its own format.
 */
#include "actions/system_clipboard.h"

#include "commands/clipboard_formats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QString Mime(std::string_view format) { return QString::fromStdString(ClipboardMimeType(format)); }
} // namespace

void PutClipboardBlock(std::string_view format, const std::string& block)
{
    auto* data = new QMimeData;  // the clipboard takes it over
    // The explicit size keeps zero bytes inside the block, which a plain C string would cut short.
    data->setData(Mime(format), QByteArray(block.data(), static_cast<qsizetype>(block.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::string> ReadClipboardBlock(std::string_view format)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Asking for the format first tells an absent block (nullopt) from one present but empty (an
    // empty string).
    if (!data || !data->hasFormat(Mime(format))) return std::nullopt;
    const QByteArray bytes = data->data(Mime(format));
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool ClipboardHasFormat(std::string_view format)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(Mime(format));
}

void EmptyClipboard()
{
    // Clearing alone leaves another program's offer standing: emptying
    // means taking the clipboard over with nothing on it.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
}
