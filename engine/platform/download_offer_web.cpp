/*
 * Copies a file out of Emscripten's virtual file system into a browser blob and points a download
 * link at it, so later writes to the file don't change what the link gives.
 */
#include "engine/platform/download_offer.h"

#include <emscripten.h>

namespace engine {

bool OfferDownload(const std::string& path, const std::string& name) {
    // The page's link (index.html's #downloads) is made here, so a page
    // without that place still gets one at its end.
    return EM_ASM_INT(
               {
                   const path = UTF8ToString($0);
                   const name = UTF8ToString($1);
                   let bytes;
                   try {
                       bytes = FS.readFile(path);
                   } catch (e) {
                       // A file that can't be read ends the offer before the page is touched, so
                       // an earlier link stays as it was.
                       return 0;
                   }
                   const place = document.getElementById('downloads') || document.body;
                   const id = 'download-' + name.replace(/[^A-Za-z0-9_-]/g, '_');
                   let link = document.getElementById(id);
                   if (!link) {
                       link = document.createElement('a');
                       // The id is what a later offer finds the link by: "run 1.txt" gives
                       // "download-run_1_txt".
                       link.id = id;
                       link.className = 'download';
                       place.appendChild(link);
                   }
                   if (link.href) URL.revokeObjectURL(link.href);
                   link.href = URL.createObjectURL(new Blob([bytes], {type : 'application/x-ndjson'}));
                   link.download = name;
                   link.textContent = 'Save a recording of this play';
                   return 1;
               },
               path.c_str(), name.c_str()) != 0;
}

}  // namespace engine
