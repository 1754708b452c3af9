// Reads an IFC file with web-ifc, a parser that shares nothing with the program that
// wrote it, and prints what the file says about its reinforcing bars as JSON: for each
// bar its mark, grade, page group, type (shape code, bending parameters, diameter,
// area, bar length, material), quantities, the solid it is drawn with and the length of
// that solid's centre line, measured here from the points and arcs of the file, and
// whether web-ifc could make a mesh of it.
//
// Usage: node read_ifc.mjs FILE.ifc
import fs from 'node:fs';
import * as WebIFC from 'web-ifc';

const file = process.argv[2];
const api = new WebIFC.IfcAPI();
await api.Init();
const model = api.OpenModel(new Uint8Array(fs.readFileSync(file)));

const line = (id) => api.GetLine(model, id, false);
const idsOf = (type) => {
  const vector = api.GetLineIDsWithType(model, type);
  const ids = [];
  for (let i = 0; i < vector.size(); ++i) ids.push(vector.get(i));
  return ids;
};
const value = (attribute) =>
  attribute === null || attribute === undefined ? null : attribute.value;
const ref = (attribute) => (attribute ? line(attribute.value) : null);

// Which object each relation names.
const typeOf = new Map();
for (const id of idsOf(WebIFC.IFCRELDEFINESBYTYPE)) {
  const rel = line(id);
  for (const object of rel.RelatedObjects) typeOf.set(object.value, rel.RelatingType.value);
}
const quantitiesOf = new Map();
for (const id of idsOf(WebIFC.IFCRELDEFINESBYPROPERTIES)) {
  const rel = line(id);
  const definition = line(rel.RelatingPropertyDefinition.value);
  if (definition.type !== WebIFC.IFCELEMENTQUANTITY) continue;
  for (const object of rel.RelatedObjects) {
    const sets = quantitiesOf.get(object.value) ?? [];
    sets.push(definition);
    quantitiesOf.set(object.value, sets);
  }
}
const wholeOf = new Map();
for (const id of idsOf(WebIFC.IFCRELAGGREGATES)) {
  const rel = line(id);
  for (const part of rel.RelatedObjects) wholeOf.set(part.value, rel.RelatingObject.value);
}
const materialOf = new Map();
for (const id of idsOf(WebIFC.IFCRELASSOCIATESMATERIAL)) {
  const rel = line(id);
  const material = line(rel.RelatingMaterial.value);
  for (const object of rel.RelatedObjects) materialOf.set(object.value, value(material.Name));
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
// The length of the arc from a through b to c: the circle through the three points.
function arcLength(a, b, c) {
  const ab = distance(a, b);
  const bc = distance(b, c);
  const ca = distance(c, a);
  const s = (ab + bc + ca) / 2;
  const area = Math.sqrt(Math.max(s * (s - ab) * (s - bc) * (s - ca), 0));
  if (area < 1e-9) return ab + bc;
  const radius = (ab * bc * ca) / (4 * area);
  const half = (chord) => Math.asin(Math.min(chord / (2 * radius), 1));
  // b lies on the arc between a and c: the arc is the sum of its two parts.
  return 2 * radius * (half(ab) + half(bc));
}

// The segments as the file writes them: the parsed line keeps their indexes but not
// whether each is a line or an arc, the raw line keeps both.
function curveLength(curve) {
  if (curve.type !== WebIFC.IFCINDEXEDPOLYCURVE) return null;
  const points = line(curve.Points.value).CoordList.map((p) => p.map((c) => c.value));
  const at = (index) => points[index - 1];
  let length = 0;
  const segments = [];
  for (const segment of api.GetRawLineData(model, curve.expressID).arguments[1]) {
    const indexes = segment.value.map((i) => i.value);
    if (segment.typecode === WebIFC.IFCARCINDEX) {
      length += arcLength(at(indexes[0]), at(indexes[1]), at(indexes[2]));
      segments.push('arc');
    } else if (segment.typecode === WebIFC.IFCLINEINDEX) {
      for (let i = 1; i < indexes.length; ++i) length += distance(at(indexes[i - 1]), at(indexes[i]));
      segments.push('line');
    } else {
      segments.push(String(segment.typecode));
    }
  }
  return { length, segments };
}

// The swept disk solids a product's representation draws, through mapped items too.
function sweptDisks(items) {
  const found = [];
  for (const item of items) {
    const entity = line(item.value);
    if (entity.type === WebIFC.IFCSWEPTDISKSOLID) found.push(entity);
    if (entity.type === WebIFC.IFCMAPPEDITEM) {
      const map = line(entity.MappingSource.value);
      found.push(...sweptDisks(line(map.MappedRepresentation.value).Items));
    }
  }
  return found;
}

function meshVertices(id) {
  let vertices = 0;
  const mesh = api.GetFlatMesh(model, id);
  for (let i = 0; i < mesh.geometries.size(); ++i) {
    const geometry = api.GetGeometry(model, mesh.geometries.get(i).geometryExpressID);
    vertices += geometry.GetVertexDataSize() / 6;
  }
  return vertices;
}

const bars = [];
for (const id of idsOf(WebIFC.IFCREINFORCINGBAR)) {
  const bar = line(id);
  const typeId = typeOf.get(id);
  const type = typeId === undefined ? null : line(typeId);
  const quantities = {};
  for (const set of quantitiesOf.get(id) ?? []) {
    if (value(set.Name) !== 'Qto_ReinforcingElementBaseQuantities') continue;
    for (const q of set.Quantities) {
      const quantity = line(q.value);
      quantities[value(quantity.Name)] =
        value(quantity.CountValue ?? quantity.LengthValue ?? quantity.WeightValue);
    }
  }
  const representation = ref(bar.Representation);
  const solids = [];
  for (const r of representation ? representation.Representations : []) {
    for (const solid of sweptDisks(line(r.value).Items)) {
      const curve = curveLength(line(solid.Directrix.value));
      solids.push({
        radius: value(solid.Radius),
        centreLineLength: curve ? curve.length : null,
        segments: curve ? curve.segments : [],
      });
    }
  }
  const whole = wholeOf.has(id) ? line(wholeOf.get(id)) : null;
  bars.push({
    globalId: value(bar.GlobalId),
    name: value(bar.Name),
    tag: value(bar.Tag),
    grade: value(bar.SteelGrade),
    assembly: whole && whole.type === WebIFC.IFCELEMENTASSEMBLY ? value(whole.Name) : null,
    type: type && {
      globalId: value(type.GlobalId),
      entity: api.GetNameFromTypeCode(type.type),
      code: value(type.BendingShapeCode),
      parameters: (type.BendingParameters ?? []).map((p) => ({
        kind: p.name === 'IFCPLANEANGLEMEASURE' ? 'angle' : p.name === 'IFCLENGTHMEASURE' ? 'length' : p.name,
        value: p.value,
      })),
      nominalDiameter: value(type.NominalDiameter),
      crossSectionArea: value(type.CrossSectionArea),
      barLength: value(type.BarLength),
      material: materialOf.get(typeId) ?? null,
    },
    quantities,
    solids,
    meshVertices: meshVertices(id),
  });
}

const project = line(idsOf(WebIFC.IFCPROJECT)[0]);
const units = [];
for (const u of line(project.UnitsInContext.value).Units) {
  const unit = line(u.value);
  units.push({
    type: value(unit.UnitType),
    prefix: value(unit.Prefix) ?? null,
    name: value(unit.Name),
  });
}
const output = {
  schema: api.GetModelSchema(model),
  project: { name: value(project.Name), longName: value(project.LongName), units },
  storeys: idsOf(WebIFC.IFCBUILDINGSTOREY).length,
  assemblies: idsOf(WebIFC.IFCELEMENTASSEMBLY).map((id) => value(line(id).Name)),
  bars,
};
api.CloseModel(model);
process.stdout.write(JSON.stringify(output, null, 1) + '\n');
