#!/usr/bin/env python3
# Writes the fuzz targets' kept inputs into fuzz/corpus/TARGET (seeds) and
# fuzz/regressions/TARGET (shapes that once cost minutes or gigabytes, kept small). Rerun after
# changing it; the files it writes are kept in the tree.
import math, os, struct, zlib

here = os.path.dirname(os.path.abspath(__file__))
nan, inf = float('nan'), float('inf')

def save(kind, target, name, data):
    d = os.path.join(here, kind, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), 'wb') as f:
        f.write(data)

# ---- scene streams
def scene(records): return struct.pack('<ii', 1, len(records)) + b''.join(records)
def body(name, vertices, triangles, tables=None):
    b = struct.pack('<i', len(name)) + name + struct.pack('<i', len(vertices))
    b += b''.join(struct.pack('<fff', *v) for v in vertices)
    b += struct.pack('<i', len(triangles)) + b''.join(struct.pack('<iii', *t) for t in triangles)
    if tables is not None:
        for table in tables: b += struct.pack('<i', len(table)) + b''.join(struct.pack('<i', x) for x in table)
    return b + struct.pack('<9f', 0, 0, 0, 0, 0, 0, 1, 1, 1) + b'\0'
def record(flags, b): return struct.pack('<Bi', 2, flags) + (zlib.compress(b) if flags & 1 else b)
tet_v = [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1)]
tet_t = [(0, 2, 1), (0, 1, 3), (0, 3, 2), (1, 2, 3)]
odd_v = [(nan, 0, 0), (inf, -inf, 1), (1e38, 1e38, -1e38), (0, 0, 1)]
save('corpus', 'scene_file', 'plain', scene([record(0, body(b't', tet_v, tet_t))]))
save('corpus', 'scene_file', 'compressed-tables',
     scene([record(5, body(b't', tet_v, tet_t, [[0, 0, 1, 1], [3, 2, 1, 0]]))]))
save('corpus', 'scene_file', 'non-finite', scene([record(1, body(b'n', odd_v, tet_t))]))
save('regressions', 'scene_file', 'unknown-version-records', scene([b'\x09'] * 2000))
c = zlib.compressobj(0)
save('regressions', 'scene_file', 'claims-a-1-GB-name',
     scene([struct.pack('<Bi', 2, 1) + c.compress(struct.pack('<i', 1 << 30) + bytes(4096)) +
            c.flush(zlib.Z_SYNC_FLUSH)]))
save('regressions', 'scene_file', 'vertices-without-triangles',
     scene([record(1, body(b'v', [(0, 0, 0)] * 50000, []))]))

# ---- 3DS files
def chunk(cid, b): return struct.pack('<HI', cid, 6 + len(b)) + b
def obj(name, vertices, faces):
    v = struct.pack('<H', len(vertices)) + b''.join(struct.pack('<fff', *p) for p in vertices)
    f = struct.pack('<H', len(faces)) + b''.join(struct.pack('<HHHH', a, b, c, 0) for a, b, c in faces)
    return chunk(0x4000, name + b'\0' + chunk(0x4100, chunk(0x4110, v) + chunk(0x4120, f)))
def file3ds(objects): return chunk(0x4D4D, chunk(0x3D3D, b''.join(objects)))
save('corpus', 'import_3ds', 'tetrahedron', file3ds([obj(b'tet', tet_v, tet_t)]))
save('corpus', 'import_3ds', 'non-finite', file3ds([obj(b'odd', odd_v, tet_t)]))
save('regressions', 'import_3ds', 'many-empty-objects', file3ds([chunk(0x4000, b'x\0')] * 5000))
save('regressions', 'import_3ds', 'identical-faces', file3ds([obj(b'same', tet_v[:3], [(0, 1, 2)] * 3000)]))

# ---- view-state records
save('corpus', 'view_state', 'whole', b'\x01' + struct.pack('<6f', 1, 2, 3, 4, 5, 6))
save('corpus', 'view_state', 'short', b'\x01' + struct.pack('<4f', 1, 2, 3, 4))
save('corpus', 'view_state', 'non-finite', b'\x01' + struct.pack('<6f', nan, inf, -inf, 0, 0, 0))

# ---- mesh work: operations, budget, then meshes
def mesh(vertices, triangles, tables=None):
    b = struct.pack('<HH', len(vertices), len(triangles))
    b += b''.join(struct.pack('<fff', *v) for v in vertices)
    b += b''.join(struct.pack('<HHH', *t) for t in triangles)
    if tables: b += b''.join(struct.pack('<hh', p, c) for p, c in zip(*tables))
    return b
def disc(n):
    v = [(0, 0, 0)] + [(math.cos(2 * math.pi * i / n), math.sin(2 * math.pi * i / n), 0.1 * (i % 3)) for i in range(n)]
    return v, [(0, 1 + i, 1 + (i + 1) % n) for i in range(n)]
save('corpus', 'mesh_work', 'tetrahedron-reduced', bytes([1 | 4, 2]) + mesh(tet_v, tet_t))
save('corpus', 'mesh_work', 'merged', bytes([1 | 8, 3]) + mesh(tet_v, tet_t) + mesh(tet_v, tet_t))
save('corpus', 'mesh_work', 'non-finite-merged-and-reduced',
     bytes([1 | 4 | 8, 2]) + mesh(odd_v, tet_t) + mesh(tet_v, tet_t))
save('corpus', 'mesh_work', 'hand-tables', bytes([2 | 4, 2]) + mesh(tet_v, tet_t, ([3, 2, 1, 0], [0, 0, 1, 1])))
save('regressions', 'mesh_work', 'hand-tables-cycle', bytes([2 | 4, 1]) + mesh(tet_v, tet_t, ([0, 1, 2, 3], [0, 0, 2, 3])))
save('regressions', 'mesh_work', 'hand-tables-all-zeros', bytes([2 | 4, 2]) + mesh(tet_v, tet_t, ([0, 0, 0, 0], [0, 0, 1, 1])))
save('regressions', 'mesh_work', 'high-valence-fan', bytes([1, 0]) + mesh(*disc(500)))
save('regressions', 'mesh_work', 'identical-faces', bytes([1, 0]) + mesh(tet_v[:3], [(0, 1, 2)] * 2000))
