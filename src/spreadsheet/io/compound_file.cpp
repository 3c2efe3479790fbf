/*
 * Wraps one stream in a compound file built in memory with libgsf. The outputs stack up: the
 * stream writes into the container, and the container into the memory buffer.
 */
#include "spreadsheet/io/compound_file.h"

#include "platform/error.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <memory>

namespace zorvik {
namespace {

struct Unref {
    void operator()(GsfOutput* output) const { g_object_unref(output); }
};
using Output = std::unique_ptr<GsfOutput, Unref>;

} // namespace

QByteArray MakeCompoundFile(const char* streamName, const QByteArray& content)
{
    const Output memory(gsf_output_memory_new());
    const Output container(GSF_OUTPUT(gsf_outfile_msole_new(memory.get())));
    const Output stream(gsf_outfile_new_child(GSF_OUTFILE(container.get()), streamName, FALSE));
    const auto* data = reinterpret_cast<const guint8*>(content.constData());
    // The order matters: the stream is closed before its container, and only closing the container
    // completes the bytes in memory.
    if (!gsf_output_write(stream.get(), content.size(), data) || !gsf_output_close(stream.get()) ||
        !gsf_output_close(container.get()))
        throw Error("无法生成Excel文件。");
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    // Copies the bytes, which belong to the memory output and go away with it on return.
    return {reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(gsf_output_size(memory.get()))};
}

} // namespace zorvik
