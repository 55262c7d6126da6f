#!/usr/bin/env python3
"""Makes the seed inputs of the fuzz harnesses in tests/fuzz/corpus/<Name>/.

Usage: make_seeds.py [--build-dir DIR]

The HostRequests seeds (recorded games) and the Framer seeds taken from them come from
the program fuzz_seed_writer, built in DIR (default: build; configured there when it is
not yet); everything else is written here: hand-made request streams, settings files,
word lists cut from resources/wordlist/English.dat, wave files (PCM synthesised
here, MPEG Layer III frames cut from the shipped sounds) and HTTP responses. Each corpus folder is emptied
first, so the folders hold exactly what this script makes. The output is committed; run
this again when a format or the request catalogue changes.
"""
import argparse
import math
import pathlib
import shutil
import struct
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / 'tests' / 'fuzz' / 'corpus'
HARNESSES = ['Framer', 'HostRequests', 'ProfileFile', 'WordListFormat', 'WaveDecoder', 'TallyText', 'HttpResponse',
             'DownloadName', 'ChatLine', 'JoinAddress', 'RouterAnswer', 'GameRecord']

TERMINATOR = b'\xff'
MAX_MESSAGE = 64 * 1024
RECORD = 15


def write(harness, name, data):
    path = CORPUS / harness / name
    path.write_bytes(bytes(data))


# ---- the host's requests and the framer ----

def run_seed_writer(build_dir):
    build = pathlib.Path(build_dir)
    if not build.is_absolute():
        build = ROOT / build
    if not (build / 'CMakeCache.txt').exists():
        subprocess.run(['cmake', '-S', str(ROOT), '-B', str(build), '-DCMAKE_BUILD_TYPE=RelWithDebInfo'],
                       check=True)
    subprocess.run(['cmake', '--build', str(build), '--target', 'fuzz_seed_writer', '-j2'], check=True)
    subprocess.run([str(build / 'tests' / 'fuzz' / 'fuzz_seed_writer'), str(CORPUS)], check=True)


def framer_input(chunk_sizes, stream):
    """Byte 0 counts the chunk-size bytes that follow (see FramerFuzz.cpp), then the stream."""
    assert len(chunk_sizes) < 8
    return bytes([len(chunk_sizes)]) + bytes(chunk_sizes) + stream


def framer_seeds():
    chat = b'CMD_chat+1+hello|clblack' + TERMINATOR
    write('Framer', 'empty', framer_input([], b''))
    write('Framer', 'terminators-only', framer_input([2], TERMINATOR * 12))
    write('Framer', 'unterminated', framer_input([], b'CMD_chat+1+no end yet'))
    write('Framer', 'no-plus', framer_input([], b'CMD_chat' + TERMINATOR + b'+1+2' + TERMINATOR + chat))
    write('Framer', 'many-plus', framer_input([5], b'CMD_list+' + b'+' * 120 + b'@' + TERMINATOR))
    write('Framer', 'list-pairs', framer_input([], b'CMD_letters+1+1+5+2+9+3+26+4+1+5+15' + TERMINATOR))
    numbers = [b'-2147483648', b'2147483647', b'2147483648', b'-2147483649', b'-0', b'0000000001',
               b'12345678901', b'-', b'', b'1e3', b' 1', b'+', b'\xd9\xa3', b'\xef\xbc\x91']
    write('Framer', 'numbers', framer_input([], b'CMD_placemyletter+' + b'+'.join(numbers) + b'+' + TERMINATOR))
    write('Framer', 'bad-utf8', framer_input(
        [3, 0], b'CMD_chat+1+\xed\xa0\x80\xc3\x28\xf0\x9f\x98\x80\xc0\xaf|clred' + TERMINATOR + chat))
    # Every chunk size code: 1..192 bytes and 4 KiB steps.
    write('Framer', 'chunk-codes', framer_input([0, 1, 0xBF, 0xC0, 0xC1, 7, 255], chat * 40))
    # The longest message allowed, then one byte more (skipped), each followed by a short one.
    longest = b'CMD_chat+1+' + b'a' * (MAX_MESSAGE - len(b'CMD_chat+1+'))
    assert len(longest) == MAX_MESSAGE
    write('Framer', 'longest-message', framer_input([0xC3, 0x40], longest + TERMINATOR + chat))
    write('Framer', 'over-long-message', framer_input([0xC0, 0xC2, 3], longest + b'b' + TERMINATOR + chat))


# ---- settings files ----

def profile_seeds():
    bom = b'\xef\xbb\xbf'
    program = (b'[Quarn]\r\nTop=120\r\nLeft=240\r\nPlaytoscore=200\r\nCreationtime=30\r\nSteals=5\r\n'
               b'Unlimited=f\r\nPlaysounds=true\r\nChatterSounds=true\r\nTurnsound=1\r\nTextcolor=clblue\r\n'
               b'Phrase1=good game\r\nPhrase2=well played\r\n')
    write('ProfileFile', 'empty', b'')
    write('ProfileFile', 'program-crlf', program)
    write('ProfileFile', 'program-bom', bom + program)
    write('ProfileFile', 'lobby-and-quarn-lf',
          b'[Lobby]\nTop=5\nName=Ann\nServer=192.0.2.10\n\n[Quarn]\nTop=7\nTextcolor=clred\n\n[Other]\nx=y\n')
    write('ProfileFile', 'comments-spacing',
          b'; a comment Top=1\n# another\n[ quarn ]\n;Top=4\n  TOP =  12  \n\ttextcolor\t=\tclgreen\n'
          b'top=13\n\n\n[lobby]\nleft = 3 ; not a comment\n')
    write('ProfileFile', 'latin1', b'[Quarn]\r\nName=Ren\xe9e\r\nPhrase1=Gr\xfc\xdfe\r\n[Lobby]\r\nTop=1\r\n')
    write('ProfileFile', 'no-final-newline', b'[Quarn]\nTop=1\nLeft=2')
    write('ProfileFile', 'section-only-no-newline', b'[Quarn]')
    write('ProfileFile', 'duplicates', b'[Quarn]\nTop=1\nTop=2\n[QUARN]\nTop=3\nPhrase1=x\n[Quarn]\nLeft=9\n')
    write('ProfileFile', 'odd-line-ends', b'[Quarn]\rTop=1\r\r\nLeft=2\n\r\n[Lobby]\r\n\rTop=3\r')
    write('ProfileFile', 'odd-headers', b'[Quarn\nTop=1\n]Quarn[\nLeft=2\n[Quarn]]x\nTextcolor=a=b\n[]\nTop=0\n')
    write('ProfileFile', 'keys-without-values', b'[Quarn]\nTop\n=5\nLeft=\nPhrase1=   \n')
    write('ProfileFile', 'bom-only', bom)
    write('ProfileFile', 'partial-bom', b'\xef\xbb[Quarn]\nTop=1\n')
    write('ProfileFile', 'nul-bytes', b'[Quarn]\x00\nTop=1\x00\n\x00[Lobby]\nTop=2\n')
    write('ProfileFile', 'utf8-names', '[Quarn]\nName=Zoë ☺\nPhrase1=日本語\n[Lobby]\nName=Ünal\n'.encode())
    write('ProfileFile', 'truncated-utf8', b'[Quarn]\nName=Zo\xc3')
    write('ProfileFile', 'blank-lines-in-section', b'[Quarn]\n\n\nTop=1\n\n\n[Lobby]\n\nLeft=2\n\n  ')


# ---- word lists ----

def record(word):
    return b'\x1e' + word.upper().ljust(RECORD - 1, b' ')


def wordlist_seeds():
    english = (ROOT / 'resources' / 'wordlist' / 'English.dat').read_bytes()
    assert len(english) % RECORD == 0
    first = english[:40 * RECORD]
    write('WordListFormat', 'empty', b'')
    write('WordListFormat', 'one-record', english[:RECORD])
    write('WordListFormat', 'forty-records', first)
    middle = len(english) // 2 // RECORD * RECORD
    write('WordListFormat', 'middle-records', english[middle:middle + 30 * RECORD])
    write('WordListFormat', 'last-records', english[-25 * RECORD:])
    write('WordListFormat', 'partial-record', first[:-1])
    write('WordListFormat', 'short', first[:RECORD - 1])
    write('WordListFormat', 'full-width-word', record(b'A') + record(b'ABCDEFGHIJKLMN') + record(b'B'))
    write('WordListFormat', 'equal-neighbours', record(b'CAT') + record(b'CAT') + record(b'DOG'))
    write('WordListFormat', 'out-of-order', record(b'DOG') + record(b'CAT'))
    write('WordListFormat', 'lower-case', record(b'CAT') + b'\x1e' + b'dog'.ljust(14, b' '))
    write('WordListFormat', 'no-mark', record(b'CAT') + b' ' + b'DOG'.ljust(14, b' '))
    write('WordListFormat', 'blank-word', record(b'CAT') + b'\x1e' + b' ' * 14)
    write('WordListFormat', 'letter-after-padding', record(b'CAT') + b'\x1eDOG  X' + b' ' * 8)
    write('WordListFormat', 'high-bytes', record(b'CAT') + b'\x1eDOG\xc9' + b' ' * 10)
    write('WordListFormat', 'newline-records', b''.join(record(w)[:-1] + b'\n' for w in [b'A', b'B', b'C']))
    # Just over one read of the checker (4096 records): the order is compared across it.
    chunk = 4096
    write('WordListFormat', 'across-reads', english[:(chunk + 2) * RECORD])
    broken = bytearray(english[:(chunk + 2) * RECORD])
    broken[chunk * RECORD:(chunk + 1) * RECORD] = record(b'AA')
    write('WordListFormat', 'out-of-order-across-reads', broken)


# ---- wave files ----

def chunk(name, body, size=None):
    pad = b'\0' if len(body) % 2 else b''
    return name + struct.pack('<I', len(body) if size is None else size) + body + pad


def riff(chunks, size=None):
    return b'RIFF' + struct.pack('<I', len(chunks) + 4 if size is None else size) + b'WAVE' + chunks


def fmt_body(tag, channels, rate, bits):
    align = channels * ((bits + 7) // 8)
    return struct.pack('<HHIIHH', tag, channels, rate, rate * align, align, bits)


def extensible_body(channels, rate, bits, sub_tag):
    guid_tail = b'\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71'
    return (fmt_body(0xFFFE, channels, rate, bits) + struct.pack('<HHI', 22, bits, 3 if channels == 2 else 4)
            + struct.pack('<H', sub_tag) + guid_tail)


def tone(frames, channels, bits, rate):
    samples = bytearray()
    for i in range(frames):
        for c in range(channels):
            value = math.sin(2 * math.pi * (440 + 220 * c) * i / rate)
            if bits == 8:
                samples += bytes([int(128 + 100 * value)])
            else:
                samples += struct.pack('<h', int(20000 * value))
    return bytes(samples)


def pcm(channels, rate, bits, frames):
    return riff(chunk(b'fmt ', fmt_body(1, channels, rate, bits)) + chunk(b'data', tone(frames, channels, bits, rate)))


def mpeg_frames(stream, count):
    """The first `count` whole MPEG audio frames of a stream (MPEG-1/2 Layer III)."""
    bitrates = {3: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
                2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]}
    rates = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}
    frames = []
    at = 0
    while len(frames) < count and at + 4 <= len(stream):
        header = stream[at:at + 4]
        assert header[0] == 0xFF and header[1] & 0xE0 == 0xE0, 'lost the frame sync'
        version = (header[1] >> 3) & 3
        bitrate = bitrates[3 if version == 3 else 2][header[2] >> 4] * 1000
        rate = rates[version][(header[2] >> 2) & 3]
        padding = (header[2] >> 1) & 1
        length = (144 if version == 3 else 72) * bitrate // rate + padding
        frames.append(stream[at:at + length])
        at += length
    return frames


def shipped_mpeg():
    """fmt body and frames of the smallest MPEG sound the program ships."""
    data = (ROOT / 'resources' / 'sounds' / 'WAVE16.wav').read_bytes()
    pos = 12
    fmt = stream = None
    while pos + 8 <= len(data):
        name, size = data[pos:pos + 4], struct.unpack('<I', data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if name == b'fmt ':
            fmt = body
        elif name == b'data':
            stream = body
        pos += 8 + size + (size & 1)
    assert fmt and struct.unpack('<H', fmt[:2])[0] == 0x55 and stream
    return fmt, mpeg_frames(stream, 12)


def wave_seeds():
    write('WaveDecoder', 'pcm8-mono', pcm(1, 8000, 8, 40))
    write('WaveDecoder', 'pcm16-mono', pcm(1, 22050, 16, 48))
    write('WaveDecoder', 'pcm16-stereo', pcm(2, 44100, 16, 32))
    write('WaveDecoder', 'pcm8-stereo', pcm(2, 11025, 8, 33))
    write('WaveDecoder', 'pcm16-empty-data', pcm(1, 44100, 16, 0))
    samples = tone(20, 1, 16, 22050)
    fmt16 = chunk(b'fmt ', fmt_body(1, 1, 22050, 16))
    write('WaveDecoder', 'list-and-fact', riff(chunk(b'LIST', b'INFOISFT\x05\x00\x00\x00sox\x00\x00\x00')
                                                + fmt16 + chunk(b'fact', struct.pack('<I', 20))
                                                + chunk(b'odd ', b'abc') + chunk(b'data', samples)))
    write('WaveDecoder', 'data-before-fmt', riff(chunk(b'data', samples) + fmt16))
    write('WaveDecoder', 'odd-data-length', riff(fmt16 + chunk(b'data', samples + b'\x01')))
    write('WaveDecoder', 'extensible-pcm16',
          riff(chunk(b'fmt ', extensible_body(2, 48000, 16, 1)) + chunk(b'data', tone(16, 2, 16, 48000))))
    write('WaveDecoder', 'extensible-unknown',
          riff(chunk(b'fmt ', extensible_body(1, 48000, 16, 3)) + chunk(b'data', samples)))
    write('WaveDecoder', 'pcm24', riff(chunk(b'fmt ', fmt_body(1, 1, 8000, 24)) + chunk(b'data', b'\0' * 30)))
    write('WaveDecoder', 'three-channels', riff(chunk(b'fmt ', fmt_body(1, 3, 8000, 16)) + chunk(b'data', b'\0' * 36)))
    write('WaveDecoder', 'rate-zero', riff(chunk(b'fmt ', fmt_body(1, 1, 0, 16)) + chunk(b'data', samples)))
    write('WaveDecoder', 'rate-huge', riff(chunk(b'fmt ', fmt_body(1, 1, 400000, 16)) + chunk(b'data', samples)))
    write('WaveDecoder', 'short-fmt', riff(chunk(b'fmt ', fmt_body(1, 1, 8000, 8)[:14]) + chunk(b'data', samples)))
    write('WaveDecoder', 'no-data', riff(fmt16))
    write('WaveDecoder', 'header-only', riff(b''))
    write('WaveDecoder', 'riff-size-too-big', riff(fmt16 + chunk(b'data', samples), size=0x7FFFFFF0))
    write('WaveDecoder', 'riff-size-too-small', riff(fmt16 + chunk(b'data', samples), size=20))
    write('WaveDecoder', 'data-size-lies', riff(fmt16 + chunk(b'data', samples, size=0xFFFFFFFF)))
    write('WaveDecoder', 'truncated', pcm(1, 8000, 16, 30)[:57])
    write('WaveDecoder', 'not-wave', b'RIFF\x10\x00\x00\x00AVI LIST\x04\x00\x00\x00abcd')

    fmt, frames = shipped_mpeg()
    stream = b''.join(frames)
    fact = chunk(b'fact', struct.pack('<I', 576 * len(frames)))
    write('WaveDecoder', 'mpeg-mono', riff(chunk(b'fmt ', fmt) + fact + chunk(b'data', stream)))
    write('WaveDecoder', 'mpeg-no-fact', riff(chunk(b'fmt ', fmt) + chunk(b'data', b''.join(frames[:4]))))
    write('WaveDecoder', 'mpeg-cut-frame', riff(chunk(b'fmt ', fmt) + chunk(b'data', stream[:len(stream) - 50])))
    write('WaveDecoder', 'mpeg-garbage-first',
          riff(chunk(b'fmt ', fmt) + chunk(b'data', b'\x00\x11garbage\xff\xf0' + stream)))
    # The fmt chunk says stereo 44.1 kHz; the frames are mono 22.05 kHz.
    lying = bytearray(fmt)
    lying[2:8] = struct.pack('<HI', 2, 44100)
    write('WaveDecoder', 'mpeg-fmt-lies', riff(chunk(b'fmt ', bytes(lying)) + chunk(b'data', stream)))
    # A frame whose header switches to stereo halfway through the stream.
    switched = bytearray(frames[6])
    switched[3] &= 0x3F
    write('WaveDecoder', 'mpeg-format-change',
          riff(chunk(b'fmt ', fmt) + chunk(b'data', b''.join(frames[:6]) + bytes(switched) + b''.join(frames[7:]))))
    write('WaveDecoder', 'mpeg-extensible',
          riff(chunk(b'fmt ', extensible_body(1, 22050, 0, 0x55)) + chunk(b'data', stream)))
    write('WaveDecoder', 'mpeg-empty-data', riff(chunk(b'fmt ', fmt) + chunk(b'data', b'')))


def tally_text(columns):
    """The tally's stored text: counts, then the cells column by column, CR LF ends."""
    rows = len(columns[0])
    lines = ['10', str(rows)] + [cell for column in columns for cell in column]
    return ('\r\n'.join(lines) + '\r\n').encode()


def tally_seeds():
    zero = ['0']
    write('TallyText', 'one-row', tally_text([zero] * 10))
    write('TallyText', 'one-opponent', tally_text([
        ['0', 'Ann'], ['2', '2'], ['1', '1'], ['quartz', '1'], ['6', '0'],
        ['jinx', '2'], ['40', '1'], ['1', '1'], ['0', '0'], ['0', '0']]))
    write('TallyText', 'blank-cells', b'10\r\n1\r\n\r\n3\r\n\r\n0\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n')
    write('TallyText', 'short', b'10\r\n2\r\n0\r\nAnn\r\n')


# ---- the lobby download's HTTP responses ----

MAX_HTTP_LINE = 8 * 1024
MAX_HTTP_HEADER = 64 * 1024


def http_input(chunk_sizes, stream):
    """Byte 0 counts the chunk-size bytes that follow (see HttpResponseFuzz.cpp), then the stream."""
    assert len(chunk_sizes) < 8
    return bytes([len(chunk_sizes)]) + bytes(chunk_sizes) + stream


def http_response(status, headers, body, length=True):
    head = status + b'\r\n' + b''.join(h + b'\r\n' for h in headers)
    if length:
        head += b'Content-Length: ' + str(len(body)).encode() + b'\r\n'
    return head + b'\r\n' + body


def http_seeds():
    installer = b'MZ\x90\x00\x03\x00\x00\x00\x04\x00' * 40
    ok = http_response(b'HTTP/1.0 200 OK', [b'Server: Apache', b'Content-Type: application/octet-stream'], installer)
    write('HttpResponse', 'ok-whole', http_input([], ok))
    write('HttpResponse', 'ok-byte-by-byte', http_input([0], ok))
    write('HttpResponse', 'ok-odd-cuts', http_input([2, 16, 0, 0xC0, 6], ok))
    write('HttpResponse', 'ok-no-length', http_input([9], http_response(b'HTTP/1.1 200 OK', [], installer, False)))
    write('HttpResponse', 'ok-empty-body', http_input([], http_response(b'HTTP/1.0 200 OK', [], b'')))
    write('HttpResponse', 'length-shorter-than-body',
          http_input([3], b'HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n0123456789'))
    write('HttpResponse', 'length-longer-than-body',
          http_input([], b'HTTP/1.0 200 OK\r\nContent-Length: 500\r\n\r\nshort'))
    write('HttpResponse', 'lengths-agree', http_input([], b'HTTP/1.0 200 OK\r\nContent-Length: 2, 2\r\n'
                                                          b'content-length: 2\r\n\r\nab'))
    write('HttpResponse', 'lengths-disagree',
          http_input([], b'HTTP/1.0 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc'))
    write('HttpResponse', 'length-garbage',
          http_input([], b'HTTP/1.0 200 OK\r\nContent-Length: +12\r\n\r\n'))
    write('HttpResponse', 'length-huge',
          http_input([], b'HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n'))
    write('HttpResponse', 'not-found', http_input([7], http_response(
        b'HTTP/1.0 404 Not Found', [b'Content-Type: text/html'], b'<html><body>gone</body></html>')))
    for status in (301, 302, 303, 307):
        write('HttpResponse', f'redirect-{status}', http_input([], http_response(
            b'HTTP/1.0 %d Moved' % status, [b'Location: /lobby/new/KorvexLobbySetup.exe'], b'moved')))
    write('HttpResponse', 'lf-line-ends', http_input([1], b'\n\r\nHTTP/1.1 200 OK\nX-A: 1\n\nbody'))
    write('HttpResponse', 'continuation-lines',
          http_input([], b'HTTP/1.0 200 OK\r\nX-Long: one\r\n two\r\n\tthree\r\nContent-Length: 1\r\n\r\nz'))
    write('HttpResponse', 'continuation-first', http_input([], b'HTTP/1.0 200 OK\r\n more\r\n\r\n'))
    write('HttpResponse', 'chunked', http_input([], b'HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n'
                                                    b'5\r\nhello\r\n0\r\n\r\n'))
    write('HttpResponse', 'identity', http_input([], b'HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\n\r\nx'))
    write('HttpResponse', 'bad-status-lines', http_input([], b'HTTP/1.0 2000 OK\r\n\r\n'))
    write('HttpResponse', 'html-instead', http_input([], b'<html>\r\n<body>hello</body>\r\n'))
    write('HttpResponse', 'icy', http_input([], b'ICY 200 OK\r\nicy-name: radio\r\n\r\n'))
    write('HttpResponse', 'no-reason', http_input([], b'HTTP/1.0 500\r\n\r\n'))
    write('HttpResponse', 'reason-controls',
          http_input([], b'HTTP/1.0 403 No\x01\x1b[31mWay\x7f\x85\xa0\r\n\r\n'))
    write('HttpResponse', 'reason-long', http_input([0xC1], b'HTTP/1.0 418 ' + b'x' * 3000 + b'\r\n\r\n'))
    write('HttpResponse', 'bad-header-names',
          http_input([], b'HTTP/1.0 200 OK\r\nGood: 1\r\nBad Name: 2\r\n\r\n'))
    write('HttpResponse', 'no-colon', http_input([], b'HTTP/1.0 200 OK\r\nServer Apache\r\n\r\n'))
    write('HttpResponse', 'nul-bytes', http_input([], b'HTTP/1.0 200 OK\r\nX: a\x00b\r\n\r\n\x00\x00'))
    write('HttpResponse', 'ends-in-header', http_input([], b'HTTP/1.0 200 OK\r\nServer: x'))
    write('HttpResponse', 'empty', http_input([], b''))
    # The longest header line allowed, and one byte more, each cut in 1 KiB steps.
    name = b'X-Big: '
    longest = name + b'a' * (MAX_HTTP_LINE - len(name))
    write('HttpResponse', 'longest-line', http_input([0xC0], b'HTTP/1.0 200 OK\r\n' + longest + b'\r\n\r\nok'))
    write('HttpResponse', 'over-long-line', http_input([0xC0, 5], b'HTTP/1.0 200 OK\r\n' + longest + b'a\r\n\r\n'))
    # Header lines just inside the total limit, then one more line past it.
    filler = b'X-Filler: ' + b'b' * 1000 + b'\r\n'
    head = b'HTTP/1.0 200 OK\r\n'
    count = (MAX_HTTP_HEADER - len(head) - 2) // len(filler)
    write('HttpResponse', 'largest-header', http_input([0xC7], head + filler * count + b'\r\nbody'))
    write('HttpResponse', 'over-large-header', http_input([0xC7, 3], head + filler * (count + 1) + b'\r\nbody'))
    # A long line that crosses the total limit: which bound breaks first depends on the cuts.
    write('HttpResponse', 'long-line-at-header-limit',
          http_input([0xC0], head + filler * (count - 3) + b'X-Last: ' + b'c' * 9000 + b'\r\n\r\n'))


def download_name_seeds():
    """Download addresses as the settings file holds them: plain, encoded, and hostile."""
    for name, address in [
        ('plain', b'http://www.korvex.com/lobby/KorvexLobbySetup.exe'),
        ('https-query', b'https://mirror.example:8443/get/Setup.exe?v=2#top'),
        ('encoded-space', b'http://h.example/Korvex%20Setup.exe'),
        ('folder-only', b'http://h.example/lobby/'),
        ('no-path', b'http://h.example'),
        ('nul', b'http://h.example/lobby/Setup%00.exe'),
        ('control-raw', b'http://h.example/lobby/Set\x01up.exe'),
        ('encoded-slashes', b'http://h.example/a/..%2F..%2Fevil.exe'),
        ('encoded-backslash', b'http://h.example/..%5Cevil.exe'),
        ('dot-dot', b'http://h.example/lobby/%2e%2E'),
        ('unverified', b'http://h.example/Setup.exe.UNVERIFIED'),
        ('utf8-and-bad-escapes', b'http://h.example/B\xc3\xbccher%zz%C3%28.exe'),
        ('not-a-url', b'C:\\Program Files\\Korvex\\KorvexLobby.exe'),
    ]:
        write('DownloadName', name, address)


def join_address_seeds():
    """Addresses and invite links as typed, pasted or handed over by a browser: good and hostile."""
    for name, text in [
        ('host', b'example.org'),
        ('host-port', b'localhost:7800'),
        ('ipv4-port', b'192.0.2.10:7800'),
        ('ipv6-port', b'[2001:db8::1]:7800'),
        ('ipv6-brackets', b'[2001:db8::1]'),
        ('ipv6-bare', b'2001:db8::1'),
        ('link', b'quarn://192.0.2.10:7772'),
        ('link-ipv6-slash', b'QUARN://[2001:db8::1]:65535/'),
        ('link-pasted-line', b'  quarn://host.example\r\n'),
        ('link-no-slashes', b'quarn:192.0.2.10'),
        ('link-path', b'quarn://192.0.2.10:7772/../../etc/passwd'),
        ('link-query-fragment', b'quarn://192.0.2.10?a=1#b'),
        ('link-user-info', b'quarn://bob:secret@192.0.2.10:7772'),
        ('port-bounds', b'host:65536'),
        ('port-zero', b'host:0'),
        ('ipv6-scope', b'[fe80::1%25eth0]:7772'),
        ('ipv6-unclosed', b'[2001:db8::1:7772'),
        ('shell', b'$(reboot);`id`|host'),
        ('control', b'host\x00name:7772'),
        ('idn', b'b\xc3\xbccher.example:7772'),
        ('bad-utf8', b'quarn://\xc3\x28\xed\xa0\x80:7772'),
        ('too-long', b'quarn://' + b'a' * 250 + b':7772'),
    ]:
        write('JoinAddress', name, text)
# ---- a router's answers ----

def router_answer(natpmp=None, upnp=None, port=7772, text=b''):
    """The layout of RouterAnswerFuzz.cpp: flags, the NAT-PMP answer, the UPnP answer, the port, the text."""
    flags = (1 if natpmp else 0) | (2 if upnp else 0)
    code, public, mapped, lifetime = natpmp or (0, 0, 0, 0)
    error, external, lease = upnp or (0, 0, 0)
    return (bytes([flags]) + struct.pack('>HIHI', code, public, mapped, lifetime)
            + struct.pack('>iHI', error, external, lease) + struct.pack('>H', port) + text)


def ipv4(a, b, c, d):
    return (a << 24) | (b << 16) | (c << 8) | d


def router_answer_seeds():
    write('RouterAnswer', 'nobody', router_answer())
    write('RouterAnswer', 'natpmp-mapped', router_answer(natpmp=(0, ipv4(203, 0, 113, 7), 7772, 3600)))
    write('RouterAnswer', 'natpmp-other-port', router_answer(natpmp=(0, ipv4(203, 0, 113, 7), 40001, 7200)))
    write('RouterAnswer', 'natpmp-refused', router_answer(natpmp=(2, 0, 0, 0)))
    write('RouterAnswer', 'natpmp-private', router_answer(natpmp=(0, ipv4(192, 168, 1, 1), 7772, 3600)))
    write('RouterAnswer', 'natpmp-no-port', router_answer(natpmp=(0, ipv4(198, 51, 100, 1), 0, 3600)))
    write('RouterAnswer', 'upnp-mapped', router_answer(upnp=(0, 7772, 3600), text=b'203.0.113.9'))
    write('RouterAnswer', 'upnp-permanent', router_answer(upnp=(0, 7775, 0), text=b'198.51.100.20'))
    write('RouterAnswer', 'upnp-606', router_answer(upnp=(606, 0, 0), text=b'203.0.113.9'))
    write('RouterAnswer', 'upnp-718', router_answer(upnp=(718, 0, 0), port=7781, text=b'203.0.113.9'))
    write('RouterAnswer', 'upnp-http-error', router_answer(upnp=(-3, 0, 0)))
    write('RouterAnswer', 'upnp-shared', router_answer(upnp=(0, 7772, 3600), text=b'100.64.3.4'))
    write('RouterAnswer', 'upnp-odd-text', router_answer(upnp=(0, 7772, 3600), text=b' 203.0.113.9\x00junk'))
    write('RouterAnswer', 'upnp-ipv6-text', router_answer(upnp=(0, 7772, 3600), text=b'2001:db8::1'))
    write('RouterAnswer', 'upnp-leading-zeros', router_answer(upnp=(0, 7772, 3600), text=b'010.001.002.003'))
    write('RouterAnswer', 'both', router_answer(natpmp=(0, ipv4(203, 0, 113, 7), 7772, 3600),
                                                upnp=(0, 7772, 3600), text=b'255.255.255.255'))


def regression_seeds():
    """Inputs that once broke an invariant, kept so that every test run replays them."""
    # A Latin-1 file whose last byte starts a UTF-8 sequence: it was taken for UTF-8.
    write('ProfileFile', 'regression-latin1-last-byte',
          b'\x00%uarn]\n\n\nToarn\n\n\n[Lobby]\x00\x01\n\nLeft=2\n\n \xc8')
    write('ProfileFile', 'regression-utf8-cut-at-end', b'; a comment Top=1\n#[Lobby]\n\nLeft= ano \n'
          b'\ttextcolor\t=\tclgreen\ntop=1[Quarn]\nName=3\nrn]\n\n\nTop=1\n\n\n[LobbZo\xc3\xaby]\n\nLeft=  \xe2\x98')
    # A game start whose name grew past the message limit when broadcast (each invalid
    # byte becomes a three-byte replacement character). Operation 0, sender slot 3 - 2.
    write('HostRequests', 'regression-startgame-long-name',
          b'\x00\x03\x00CMD_startgame+' + b'\x80' * 23000 + b'+30+50+5+' + TERMINATOR)


# ---- the chat line builder ----

def chat_seeds():
    write('ChatLine', 'empty', b'')
    write('ChatLine', 'chat', b'3+Bob chats: hello there')
    write('ChatLine', 'action', b'2+Bob says: Good: one')
    write('ChatLine', 'notice', b'0+You are Connected.')
    write('ChatLine', 'smileys', b'1+A: a:)#12b :)#10:)#27 x:)#30y :)#ab :)#1')
    write('ChatLine', 'links', b'1+A: see www.quarn.net and http://x.org/a WWW.NO HTTP://NO')
    write('ChatLine', 'link-flood', b'3+Eve chats: ' + b'www.a ' * 660)
    write('ChatLine', 'links-and-smileys', b'1+A: www.a.b:)#11http://c.d:)#12 ' * 12)
    write('ChatLine', 'spaces', b'0+a  b   ')
    write('ChatLine', 'no-number', b'plain www.x:')
    write('ChatLine', 'utf8', 'Zoë chats: ☺ www.日本.jp :)#13 é'.encode())
    write('ChatLine', 'bad-utf8', b'1+A: \xc3 www.\xff\xfe :)#\xc3\xa9')
# ---- game records ----

RECORD_HEADER = ('Quarn game record 1\nDate: 2026-12-08T20:15:00Z\nSeat1: {one}\nSeat2: {two}\nViewer: {viewer}\n'
                 'PlayTo: 20\nTimePerTurn: 30\nSteals: 5\n{computer}Begins: {begins}\nResult: {result}\n'
                 'Scores: {scores}\n\n')


def record(events, one='Ann', two='Vumi', viewer=1, computer='', begins='start', result='unfinished', scores='0 0'):
    head = RECORD_HEADER.format(one=one, two=two, viewer=viewer, computer=computer, begins=begins, result=result,
                                scores=scores)
    return (head + ''.join(line + '\n' for line in events)).encode('utf-8')


GAME_EVENTS = """deal 1 C | 0 0
deal 2 A | 0 0
deal 3 T | 0 0
deal 4 S | 0 0
deal 5 E | 0 0
deal 6 R | 0 0
turn 1 5 | 0 0
place 1 4 C 1 | 0 0
deal 1 O | 0 0
turn 2 5 | 0 0
place 2 3 D 2 | 0 0
turn 1 5 | 0 0
place 1 5 A 2 | 0 0
deal 2 N | 0 0
turn 2 5 | 0 0
place 2 4 O 5 | 0 0
word 2 DO 3 | 0 3
turn 1 5 | 0 3
place 1 6 T 3 | 0 3
word 1 CAT 5 | 5 3
deal 3 L | 5 3
turn 2 5 | 5 3
place 2 5 G 1 | 5 3
word 2 DOG 5 | 5 8
turn 1 5 | 5 8
refused 1 not-a-word | 5 8
swap 1 4 A 5 C | 5 8
place 1 7 S 4 | 5 8
word 1 ACTS 6 | 11 8
deal 4 I | 11 8
turn 2 5 | 11 8
timeup | 11 8
turn 1 5 | 11 8
discard-extra 1 4 | 11 8
deal 4 E | 11 8
turn 2 5 | 11 8
steal 2 6 7 S | 11 8
word 2 DOGS 6 | 11 14
turn 1 5 | 11 14
place 1 7 O 1 | 11 14
deal 1 M | 11 14
turn 2 4 | 11 14
discard-extra 2 1 | 11 14
turn 1 5 | 11 14
place 1 8 R 6 | 11 14
word 1 ACTOR 7 | 18 14
deal 6 S | 18 14
turn 2 4 | 18 14
discard-letter 2 6 | 18 14
turn 1 5 | 18 14
place 1 9 S 6 | 18 14
word 1 ACTORS 16 | 34 14
winner 1 | 34 14""".strip().split('\n')


def record_seeds():
    write('GameRecord', 'finished-game', record(GAME_EVENTS, computer='Computer: Classic\n', result='won 1',
                                                scores='34 14'))
    write('GameRecord', 'unfinished-half', record(GAME_EVENTS[:30], scores='11 8'))
    write('GameRecord', 'spectator-late', record(
        ['boards ...DOG.... ...ACT.... | 0 0', 'scores | 11 8', 'turn 2 4 | 11 8', 'name 2 Bo | b \u00e9 | 11 8',
         'place 2 6 S 3 | 11 8', 'word 2 DOGS 6 | 11 14', 'winner 2 | 11 14'],
        one='Ann', two='Bob', viewer=4, begins='late', result='won 2', scores='11 14'))
    write('GameRecord', 'every-kind', record(
        ['deal 1 Q | 0 0', 'turn 1 10000 | 0 0', 'place 1 10 Q 1 | 0 0', 'discard-letter 1 10 | 0 0',
         'discard-extra 2 6 | 0 0', 'swap 2 1 . 10 Z | 0 0', 'steal 1 1 10 Z | 0 0', 'refused 2 no-steals-left | 0 0',
         'refused 1 not-a-word | 0 0', 'timeup | 0 0', 'word 1 quartzes 72 | 72 0', 'winner 1 | 72 0'],
        result='won 1', scores='72 0'))
    write('GameRecord', 'bad-line', record(GAME_EVENTS[:12] + ['place 1 11 E 1 | 0 0'] + GAME_EVENTS[12:]))
    write('GameRecord', 'crlf-bom', b'\xef\xbb\xbf' + record(GAME_EVENTS[:8]).replace(b'\n', b'\r\n'))
    write('GameRecord', 'header-only', record([]))
    write('GameRecord', 'no-blank-line', record(GAME_EVENTS[:3]).replace(b'0 0\n\n', b'0 0\n', 1))
    write('GameRecord', 'empty', b'')
    # A header cut in its optional line: the missing line is named one past the last.
    cut = record([], computer='Computer: ClQ\n').split(b'Begins')[0][:-1]
    write('GameRecord', 'regression-header-cut-after-computer', cut)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--build-dir', default='build', help='where fuzz_seed_writer is built (default: build)')
    args = parser.parse_args()

    for harness in HARNESSES:
        folder = CORPUS / harness
        if folder.exists():
            shutil.rmtree(folder)
        folder.mkdir(parents=True)
    run_seed_writer(args.build_dir)
    framer_seeds()
    profile_seeds()
    wordlist_seeds()
    wave_seeds()
    tally_seeds()
    http_seeds()
    download_name_seeds()
    chat_seeds()
    join_address_seeds()
    router_answer_seeds()
    record_seeds()
    regression_seeds()

    total = 0
    for harness in HARNESSES:
        files = list((CORPUS / harness).iterdir())
        size = sum(f.stat().st_size for f in files)
        total += size
        print(f'{harness}: {len(files)} seeds, {size} bytes')
    print(f'all seeds: {total} bytes')
    return 0


if __name__ == '__main__':
    sys.exit(main())
