# Serves a folder over HTTPS on 127.0.0.1 with the given certificate; prints the port, then
# serves until it is ended. Used by the downloader tests.
import http.server
import os
import ssl
import sys



class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


folder, certificate, key = sys.argv[1:4]
os.chdir(folder)
server = http.server.HTTPServer(("127.0.0.1", 0), QuietHandler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
