# Serves a folder over HTTPS on 127.0.0.1 with the given certificate; prints the port, then
# serves until it is ended. A file NAME.location turns NAME into a redirect (302) to the
# address it holds. Used by the downloader tests.
import http.server
import os
import ssl
import sys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def do_GET(self):
        redirect = self.translate_path(self.path) + ".location"
        if os.path.isfile(redirect):
            with open(redirect) as f:
                location = f.read().strip()
            self.send_response(302)
            self.send_header("Location", location)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        super().do_GET()


folder, certificate, key = sys.argv[1:4]
os.chdir(folder)
server = http.server.HTTPServer(("127.0.0.1", 0), QuietHandler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
